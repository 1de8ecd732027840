#pragma once
// The listening end of the remote-command socket: a local stream socket bound at a path, its
// file private to the user from the moment it exists, and accepted from in the event loop.
//
// It never closes itself for lack of descriptors: an accept that finds none leaves the
// connection waiting in the queue and pauses accepting until resume() (a descriptor freed, or
// the next check), so the socket file stays and the program does not spin on the waiting
// connection. Only an accept failure of the socket itself closes it (isListening() turns false).

#include <sys/types.h>

#include <QByteArray>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace ql::gui {

class RemoteListener {
public:
    RemoteListener() = default;
    ~RemoteListener();
    RemoteListener(const RemoteListener&) = delete;
    RemoteListener& operator=(const RemoteListener&) = delete;

    // Each accepted connection, handed over as its descriptor.
    std::function<void(int descriptor)> accepted;
    // Takes one waiting connection from the listening descriptor, as accept(2) does; tests put
    // a failing one in its place.
    std::function<int(int listening)> acceptConnection;

    // Whether a program accepts connections on the socket at `path` (an unanswered socket file
    // is a leftover of a program that ended without removing it).
    static bool answers(const QByteArray& path);
    // Binds and listens at `path`, where nothing may be. False with errno telling why.
    bool listen(const QByteArray& path);
    // Stops listening and removes the socket file while it is still the one bound here.
    void close();
    bool isListening() const { return fd_ >= 0; }
    // Whether the file at the path is still the socket bound here (not removed or replaced).
    bool ownsPath() const;

    // Accepting held back by the server (too many refused connections still closing).
    void hold(bool held);
    // Accepting taken up again after it paused for lack of descriptors.
    void resume();

private:
    void acceptOne();
    void watch();

    int fd_ = -1;
    QByteArray path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool held_ = false;
    bool short_ = false;  // the last accept found no descriptor
};

}  // namespace ql::gui
