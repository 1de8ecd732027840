#include "RemoteClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <utility>

#include "app/RemoteCommands.h"

namespace ql::gui {

namespace {

// Bytes read in one turn of the event loop; past them other clients and the windows get theirs.
constexpr std::size_t kReadPerTurn = 64 * 1024;

}  // namespace

RemoteClient::RemoteClient(int descriptor, RemoteCommands& commands, QObject* parent)
    : QObject(parent),
      fd_(descriptor),
      commands_(commands),
      readable_(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)),
      writable_(new QSocketNotifier(descriptor, QSocketNotifier::Write, this))
{
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    connect(readable_, &QSocketNotifier::activated, this, &RemoteClient::serve);
    connect(writable_, &QSocketNotifier::activated, this, [this] {
        sendWaiting();
        watch();
        serve();  // lines that waited for the client to take its answers
    });
    watch();
}

RemoteClient::~RemoteClient()
{
    if (fd_ >= 0) {
        readable_->setEnabled(false);
        writable_->setEnabled(false);
        ::close(fd_);
    }
}

void RemoteClient::serve()
{
    // A nested call while this client's command runs: the loop below resumes afterwards.
    if (executing_ || fd_ < 0) return;
    std::size_t readThisTurn = 0;
    while (!gone_ && outputBytes() <= kOutputLimit) {
        if (inputBytes() == 0) {
            if (inputEnded_ || readThisTurn >= kReadPerTurn || !readMore()) break;
            readThisTurn += input_.size();
        }
        // Up to the next line end, or what has arrived of the line so far.
        const std::string_view rest = std::string_view(input_).substr(inputUsed_);
        const std::size_t end = rest.find('\n');
        const bool lineEnd = end != std::string_view::npos;
        const std::string_view piece = rest.substr(0, lineEnd ? end : rest.size());
        inputUsed_ += lineEnd ? end + 1 : rest.size();
        if (!overlong_) {
            if (partial_.size() + piece.size() > kMaxRemoteLineLength + 1) {
                overlong_ = true;
                partial_.clear();
                partial_.shrink_to_fit();
            } else {
                partial_.append(piece);
            }
        }
        if (lineEnd && !handleLine(std::exchange(partial_, {}))) return;
    }
    // Once the client has stopped sending, a last line without its line end is answered too.
    const bool lastLine = !partial_.empty() || overlong_;
    if (inputEnded_ && inputBytes() == 0 && lastLine && !gone_ && outputBytes() <= kOutputLimit &&
        !handleLine(std::exchange(partial_, {})))
        return;
    watch();
    endIfDone();
}

bool RemoteClient::readMore()
{
    input_.resize(kInputBufferSize);
    inputUsed_ = 0;
    ssize_t n;
    do {
        n = ::recv(fd_, input_.data(), input_.size(), MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    input_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n > 0) return true;
    if (n == 0)
        inputEnded_ = true;  // whether the client has gone as well is asked before each command
    else if (errno != EAGAIN && errno != EWOULDBLOCK)
        clientGone();
    return false;
}

bool RemoteClient::handleLine(std::string line)
{
    if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF ends a line too
    if (std::exchange(overlong_, false) || line.size() > kMaxRemoteLineLength) {
        answer(kRemoteRefused);
        return true;
    }
    // Nothing more is run for a client that has gone.
    if (hungUp()) {
        clientGone();
        return true;
    }
    QPointer<RemoteClient> self(this);
    executing_ = true;
    watch();
    const std::string reply = commands_.answerLine(line);
    if (!self) return false;
    executing_ = false;
    answer(reply);
    return true;
}

void RemoteClient::answer(std::string_view line)
{
    if (gone_) return;
    output_.erase(0, outputSent_);
    outputSent_ = 0;
    output_.append(line);
    output_.push_back('\n');
    sendWaiting();
}

void RemoteClient::sendWaiting()
{
    while (!gone_ && outputBytes() > 0) {
        // Without a signal: a client that has gone must not end the program.
        const ssize_t n =
            ::send(fd_, output_.data() + outputSent_, outputBytes(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0)
            outputSent_ += static_cast<std::size_t>(n);
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        else if (errno != EINTR)
            clientGone();
    }
    if (outputBytes() == 0) {
        output_.clear();
        output_.shrink_to_fit();
        outputSent_ = 0;
    }
}

bool RemoteClient::hungUp() const
{
    pollfd connection{fd_, 0, 0};
    return ::poll(&connection, 1, 0) > 0 &&
           (connection.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void RemoteClient::clientGone()
{
    gone_ = true;
    output_.clear();
    output_.shrink_to_fit();
    outputSent_ = 0;
}

void RemoteClient::watch()
{
    if (fd_ < 0) return;
    // More is read only once what was read is handled, while no command of this client runs and
    // while the client takes its answers.
    readable_->setEnabled(!gone_ && !inputEnded_ && !executing_ && inputBytes() == 0 &&
                          outputBytes() <= kOutputLimit);
    writable_->setEnabled(!gone_ && outputBytes() > 0);
}

void RemoteClient::endIfDone()
{
    if (executing_) return;
    const bool allAnswered =
        inputEnded_ && inputBytes() == 0 && partial_.empty() && !overlong_ && outputBytes() == 0;
    if (fd_ < 0 || gone_ || allAnswered) endConnection();
}

void RemoteClient::endConnection()
{
    if (fd_ >= 0) {
        readable_->setEnabled(false);
        writable_->setEnabled(false);
        ::close(fd_);
        fd_ = -1;
    }
    if (executing_ || finishedSent_) return;
    finishedSent_ = true;
    emit finished(this);
}

void RemoteClient::close(QDeadlineTimer deadline)
{
    // Answers leave from the event loop, which does not run any more: wait for room here.
    while (fd_ >= 0 && !gone_ && outputBytes() > 0) {
        pollfd connection{fd_, POLLOUT, 0};
        if (deadline.hasExpired() ||
            ::poll(&connection, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            break;
        sendWaiting();
    }
    endConnection();
}

}  // namespace ql::gui
