/*
 * Makes the remote-command socket, accepts its connections and hands them to RemoteClient objects.
 * listenAt clears the stale file left at the path, binds through RemoteListener and checks that
 * the file is a socket private to the user; keepListening repeats this at wanted_ whenever the
 * bound file is no longer ours. acceptClient closes connections from other user ids, serves up to
 * cap_ clients and passes the rest to RefusedConnection. The clients_ and refusing_ counters drive
 * the listener's hold and resume, so accepting stops or restarts as connections end.
 */
#include "RemoteServer.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "RemoteClient.h"
#include "app/RemoteCommands.h"

namespace ql::gui {

namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The user id of the program at the other end of a local connection, or -1.
long peerUserId(int descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return -1;
    return static_cast<long>(credentials.uid);
}

// A connection beyond the cap: it gets the line REFUSED and the end of the connection at once;
// what it sends is read and dropped until it closes or kRefusedDrainMs have passed, then it is
// closed.
class RefusedConnection : public QObject {
public:
    // REFUSED is sent once, without waiting, and the sending side is shut so the client reads the
    // end of the stream. The single-shot timer bounds the draining to kRefusedDrainMs even if the
    // client keeps sending.
    RefusedConnection(int descriptor, QObject* parent)
        : QObject(parent), fd_(descriptor), readable_(descriptor, QSocketNotifier::Read)
    {
        // Without a signal: a client that has already gone must not end the program.
        const std::string line = std::string(kRemoteRefused) + '\n';
        ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(fd_, SHUT_WR);
        connect(&readable_, &QSocketNotifier::activated, this, [this] { drop(); });
        QTimer::singleShot(RemoteServer::kRefusedDrainMs, this, [this] { end(); });
    }
    ~RefusedConnection() override
    {
        readable_.setEnabled(false);
        ::close(fd_);
    }

private:
    // One read a turn of the event loop, so that a client that keeps sending cannot hold it.
    void drop()
    {
        char bytes[4096];
        const ssize_t n = ::recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
        // A return of 0 means the client closed; a hard error ends it too. EAGAIN, EWOULDBLOCK and
        // EINTR wait for the next notification.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) end();
    }
    void end()
    {
        // Disabling first stops further drop() calls before the deferred deletion, since both the
        // timer and the notifier can lead here.
        readable_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    QSocketNotifier readable_;
};

}  // namespace

RemoteServer::RemoteServer(RemoteCommands& commands, int clientCap, QObject* parent)
    : QObject(parent), commands_(commands), cap_(clientCap)
{
    listener_.accepted = [this](int descriptor) { acceptClient(descriptor); };
}

// Example: a soft limit of 1024 gives 1024 − 128 = 896 clients; a limit of 100 gives max(1, −28) =
// 1. An unlimited soft limit is clamped to INT_MAX first, and a failed getrlimit leaves no cap.
int RemoteServer::clientCapFromLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return INT_MAX;
    const rlim_t soft = std::min<rlim_t>(limit.rlim_cur, INT_MAX);
    return std::max(1, static_cast<int>(soft) - kReservedDescriptors);
}

RemoteServer::~RemoteServer()
{
    end();
}

QString RemoteServer::defaultSocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return runtime + QStringLiteral("/ql240-dde");
    return QStringLiteral("/tmp/ql240-dde-%1").arg(::getuid());
}

bool RemoteServer::listen(const QString& path)
{
    // close() empties wanted_, so wanted_ is set again only when no other QL240 answered at the
    // path. When another one did, keepListening leaves the path alone.
    close();
    const bool listening = listenAt(path);
    // Where another QL240 answers, the socket is that program's.
    if (!answeredElsewhere_) wanted_ = path;
    return listening;
}

bool RemoteServer::keepListening()
{
    // An empty wanted_ means no socket is to be kept, which counts as success.
    if (wanted_.isEmpty()) return true;
    if (listener_.ownsPath()) {
        // The file is still ours, so only accepting that paused for lack of descriptors needs
        // taking up again.
        listener_.resume();
        return true;
    }
    return listenAt(wanted_);
}

bool RemoteServer::listenAt(const QString& path)
{
    // Each attempt starts from a clean error, so errorString() tells only why the latest attempt
    // failed.
    listener_.close();
    path_.clear();
    error_.clear();
    brief_.clear();
    answeredElsewhere_ = false;
    if (!clearStaleSocket(path)) return false;
    if (!listener_.listen(QFile::encodeName(path))) {
        const QString why = systemError();
        failed(QStringLiteral("cannot listen at %1: %2").arg(path, why), why);
        return false;
    }
    path_ = path;
    // The listener already bound with mode 0600. This check confirms the file at the path is our
    // socket and strips any group or other bits.
    if (!restrictToUser(path)) {
        listener_.close();
        path_.clear();
        return false;
    }
    return true;
}

void RemoteServer::close()
{
    listener_.close();  // removes the socket file
    path_.clear();
    wanted_.clear();
}

void RemoteServer::end()
{
    close();
    // One deadline is shared by every client, so kEndingMs bounds the whole ending and not each
    // client separately.
    const QDeadlineTimer deadline(kEndingMs);
    for (RemoteClient* client : findChildren<RemoteClient*>(Qt::FindDirectChildrenOnly))
        client->close(deadline);
}

bool RemoteServer::clearStaleSocket(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno == ENOENT) return true;
        const QString why = systemError();
        failed(QStringLiteral("cannot use %1: %2").arg(path, why), why);
        return false;
    }
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) {
        failed(QStringLiteral("%1 exists and is not a socket of yours; "
                              "remove it to let QL240 answer other programs.")
                   .arg(path),
               QStringLiteral("a file blocks the socket"));
        return false;
    }
    // An answering socket belongs to a running program. It is left in place, and
    // answeredElsewhere_ stops later retries.
    if (RemoteListener::answers(native)) {
        failed(QStringLiteral("another QL240 already answers at %1.").arg(path),
               QStringLiteral("another QL240 answers"));
        answeredElsewhere_ = true;
        return false;
    }
    // ENOENT here means the file vanished after the lstat, which leaves the path free all the
    // same.
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        const QString why = systemError();
        failed(QStringLiteral("cannot remove the old socket %1: %2").arg(path, why), why);
        return false;
    }
    return true;
}

void RemoteServer::failed(const QString& whole, const QString& brief)
{
    error_ = whole;
    brief_ = brief;
}

bool RemoteServer::restrictToUser(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
        info.st_uid != ::getuid() ||
        ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0600) != 0)) {
        failed(QStringLiteral("cannot make %1 private to your user.").arg(path),
               QStringLiteral("socket not private"));
        return false;
    }
    return true;
}

void RemoteServer::acceptClient(int descriptor)
{
    // The file permissions keep others out; the peer's user id is checked all the same.
    if (peerUserId(descriptor) != static_cast<long>(::getuid())) {
        ::close(descriptor);
        return;
    }
    // The user check comes before the cap, so connections from other users never take one of the
    // refusal slots.
    if (clients_ >= cap_) {
        refuse(descriptor);
        return;
    }
    auto* client = new RemoteClient(descriptor, commands_, this);
    ++clients_;
    connect(client, &RemoteClient::finished, this, [this](RemoteClient* c) {
        --clients_;
        c->deleteLater();
        listener_.resume();  // a descriptor is free again
    });
}

void RemoteServer::refuse(int descriptor)
{
    auto* refused = new RefusedConnection(descriptor, this);
    ++refusing_;
    // Once kRefusingAtOnce refusals are draining, accepting is held and further connections wait
    // in the listen queue.
    listener_.hold(refusing_ >= kRefusingAtOnce);
    connect(refused, &QObject::destroyed, this, [this] {
        --refusing_;
        listener_.hold(refusing_ >= kRefusingAtOnce);
        listener_.resume();
    });
}

}  // namespace ql::gui
