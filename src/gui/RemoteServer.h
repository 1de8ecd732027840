#pragma once
// The local socket on which other programs of the same user send remote commands (see the
// README's "Scripting QL240"): $XDG_RUNTIME_DIR/ql240-dde, or /tmp/ql240-dde-<uid> when that
// variable is unset. Only the socket is Qt: each line goes to the core's RemoteCommands.
//
// It serves at most `clientCap` clients at once, so that clients can never take the last
// descriptors the program needs itself; a connection beyond them gets the line REFUSED and then
// the end. Once it listens, the socket stays while the program runs: keepListening(), asked on
// every tick, listens again when the socket has stopped or its file has gone.

#include <QObject>
#include <QString>

#include "RemoteListener.h"

namespace ql {
class RemoteCommands;
}

namespace ql::gui {

class RemoteClient;

class RemoteServer : public QObject {
    Q_OBJECT
public:
    explicit RemoteServer(RemoteCommands& commands, int clientCap = clientCapFromLimit(),
                          QObject* parent = nullptr);
    ~RemoteServer() override;

    static QString defaultSocketPath();

    // Descriptors the program keeps for itself beside its clients: the window system and its
    // event loop (some 15 to 30), the serial port, the two databases and their journals,
    // printing (the print system's connections, the output file), the files it loads and
    // saves, the help viewer it starts and the refused connections still closing; with room to
    // spare, so that running short hits a client and never the program's own work.
    static constexpr int kReservedDescriptors = 128;
    // Refused connections closing at once; more wait unaccepted until one has closed.
    static constexpr int kRefusingAtOnce = 16;
    // How long a refused connection's bytes are read and dropped before it is closed: closing
    // with them unread would reset the connection instead of ending it.
    static constexpr int kRefusedDrainMs = 1000;
    // The process's open-file limit less the reserve (at least one client).
    static int clientCapFromLimit();

    // Starts listening. A socket file left behind by an earlier run is removed; anything else
    // at the path (another running QL240, a file of someone else) is left alone and makes
    // this fail with errorString() saying why. Unless another QL240 answers there, later
    // checks try again.
    bool listen(const QString& path = defaultSocketPath());
    // The tick's check: listening again at the same path when the socket has stopped or its
    // file has gone, and taking up accepting paused for lack of descriptors. False while it
    // cannot listen (errorString() says why).
    bool keepListening();
    void close();
    // The program is ending: stops listening, and each client gets the answers already written
    // to it (within kEndingMs in all) before its connection is closed. The destructor does it.
    void end();
    static constexpr int kEndingMs = 1000;
    bool isListening() const { return listener_.isListening(); }
    QString socketPath() const { return path_; }
    // Why the socket is not served, without a heading, and the same in a few words without the
    // path, short enough for the clock line.
    QString errorString() const { return error_; }
    QString briefError() const { return brief_; }
    int clientCount() const { return clients_; }
    // The listening end (tests put a failing accept in its place).
    RemoteListener& listener() { return listener_; }

private:
    bool listenAt(const QString& path);
    void acceptClient(int descriptor);
    void refuse(int descriptor);
    bool clearStaleSocket(const QString& path);
    bool restrictToUser(const QString& path);
    void failed(const QString& whole, const QString& brief);

    RemoteCommands& commands_;
    const int cap_;
    RemoteListener listener_;
    QString path_;
    QString wanted_;  // where the socket is kept listening; empty when it is not to be
    QString error_;
    QString brief_;
    bool answeredElsewhere_ = false;
    int clients_ = 0;
    int refusing_ = 0;
};

}  // namespace ql::gui
