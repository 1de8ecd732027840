#include "RemoteListener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ql::gui {

namespace {

// The address of the socket at `path`; false, with errno set, when the path does not fit.
bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    address.sun_family = AF_UNIX;
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    return true;
}

}  // namespace

RemoteListener::~RemoteListener()
{
    close();
}

bool RemoteListener::listen(const QByteArray& path)
{
    close();
    sockaddr_un address{};
    if (!addressOf(path, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // The file takes the mode of the socket when it is bound: owner only, so that no other user
    // can connect in the moment between binding and a chmod.
    bool bound = false;
    struct stat info {};
    if (::fchmod(fd, 0600) != 0 ||
        !(bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) ||
        ::listen(fd, SOMAXCONN) != 0 || ::lstat(path.constData(), &info) != 0) {
        const int why = errno;
        if (bound) ::unlink(path.constData());
        ::close(fd);
        errno = why;
        return false;
    }
    fd_ = fd;
    path_ = path;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    short_ = false;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { acceptOne(); });
    watch();
    return true;
}

bool RemoteListener::answers(const QByteArray& path)
{
    sockaddr_un address{};
    if (!addressOf(path, address)) return false;
    // Not waiting: a program whose queue is full answers all the same.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return true;  // cannot tell: keep the file
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int why = errno;
    ::close(fd);
    return rc == 0 || (why != ECONNREFUSED && why != ENOENT);
}

void RemoteListener::close()
{
    if (fd_ < 0) return;
    notifier_.reset();
    if (ownsPath()) ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
}

bool RemoteListener::ownsPath() const
{
    struct stat info {};
    return fd_ >= 0 && ::lstat(path_.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_dev == device_ && info.st_ino == inode_;
}

void RemoteListener::hold(bool held)
{
    held_ = held;
    watch();
}

void RemoteListener::resume()
{
    short_ = false;
    watch();
}

void RemoteListener::watch()
{
    if (notifier_) notifier_->setEnabled(!held_ && !short_);
}

void RemoteListener::acceptOne()
{
    const int connection = acceptConnection
                               ? acceptConnection(fd_)
                               : ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection >= 0) {
        accepted(connection);
        return;
    }
    switch (errno) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
        case EPERM: return;  // nothing waits any more, or that one connection failed
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // The connection stays queued; taking it up again at once would spin.
            short_ = true;
            watch();
            return;
        default: close();  // the socket itself has failed: the next check listens anew
    }
}

}  // namespace ql::gui
