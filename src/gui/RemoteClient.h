#pragma once
// One connection of the remote-command server: cuts the incoming bytes into lines, hands each
// to the command interpreter and writes its answer back, one line at a time and in order.
// While a command of this client runs (a READ serves events while it talks to the
// instrument), its later lines wait unread.
//
// A client that stops sending (shell tools and one-shot scripts shut their sending side once
// their input ends) still gets the answer of every line it sent, a last line without its line
// end included, and the connection ends once the last answer has left. A client that has gone
// (it hung up, or a write to it failed) gets none of its waiting lines run. The connection is
// watched on its descriptor because only there do the two differ: a read that returns nothing
// is the end of sending, a hang-up or a failed write is the client gone.
//
// Memory stays bounded whatever the client sends: at most one line is kept, a longer one is
// dropped and answered REFUSED, and no more lines are read while too many answer bytes wait for
// the client to take them.

#include <QDeadlineTimer>
#include <QObject>
#include <string>

class QSocketNotifier;

namespace ql {
class RemoteCommands;
}

namespace ql::gui {

class RemoteClient : public QObject {
    Q_OBJECT
public:
    // Takes over the descriptor of an accepted connection and closes it when done.
    RemoteClient(int descriptor, RemoteCommands& commands, QObject* parent = nullptr);
    ~RemoteClient() override;

    // Answer bytes above this wait until the client has read some before more lines are read.
    static constexpr std::size_t kOutputLimit = 256 * 1024;
    // Bytes read from the connection at a time; no more are read before these are handled.
    static constexpr std::size_t kInputBufferSize = 4096;

    // Bytes kept of an incomplete line (at most the longest allowed line and its CR).
    std::size_t partialLineBytes() const { return partial_.size(); }
    // Bytes read from the connection and not yet handled.
    std::size_t inputBytes() const { return input_.size() - inputUsed_; }
    // Answer bytes the client has not taken yet.
    std::size_t outputBytes() const { return output_.size() - outputSent_; }

    // The program is ending: the client gets the answers already written to it (waiting for it
    // to take them until `deadline` at most), then the connection is closed.
    void close(QDeadlineTimer deadline);

signals:
    // The connection has ended and no command of it runs: the object may be deleted.
    void finished(ql::gui::RemoteClient* client);

private:
    void serve();
    bool readMore();
    // False when this object was deleted while the line's command ran.
    bool handleLine(std::string line);
    void answer(std::string_view line);
    void sendWaiting();
    bool hungUp() const;
    void clientGone();
    void endIfDone();
    void endConnection();
    void watch();

    int fd_;
    RemoteCommands& commands_;
    QSocketNotifier* readable_;
    QSocketNotifier* writable_;
    std::string input_;
    std::size_t inputUsed_ = 0;
    std::string output_;
    std::size_t outputSent_ = 0;
    std::string partial_;
    bool overlong_ = false;    // the current line grew too long; its rest is skipped
    bool executing_ = false;   // a command of this client runs
    bool inputEnded_ = false;  // the client stopped sending
    bool gone_ = false;        // the client cannot take answers any more
    bool finishedSent_ = false;
};

}  // namespace ql::gui
