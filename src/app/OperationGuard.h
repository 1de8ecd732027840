#pragma once
// The one guard of the instrument operations. Whoever talks to the instrument from the user
// interface (a toolbar button, a menu item, a storage panel button, a remote READ, the main
// timer's line work) holds it for the whole connect ... operation ... release bracket. While
// it is held the busy pointer shows, "RM" is disabled and so is "Auto" unless automatic update
// is on (clearing "Auto" never touches the line), and every other operation that tries to
// start does nothing. An exchange that runs outside such a bracket (LinkBusy) counts as well.
//
// What an operation says while it holds the guard is kept and shown once it has given the guard
// up, in boxes that hold nobody (Host::showEnding): the clock line, a running autostore and
// remote clients go on while they are open. Questions in the middle of an operation the user
// started still wait for the answer. One box of an operation's end at a time: an operation
// nobody at the screen started (the timer's work, a remote command) opens none while another is
// unanswered, and its cause goes to the clock line's note instead where no other note stands.

#include <string>
#include <string_view>
#include <vector>

#include "state/Host.h"
#include "state/ProgramState.h"

namespace ql {

// True while an operation holds the guard or a command exchange is on the line.
bool operationRunning(const ProgramState& s);

// An operation nobody at the screen started; `what` names it on the clock line ("Remote
// READ failed (No answer to "ddf1?")").
struct Unattended {
    std::string_view what;
};

class OperationGuard {
public:
    OperationGuard(ProgramState& s, Host& host);
    OperationGuard(ProgramState& s, Host& host, Unattended unattended);
    ~OperationGuard();
    OperationGuard(const OperationGuard&) = delete;
    OperationGuard& operator=(const OperationGuard&) = delete;

    // False when another operation was running: the caller must do nothing.
    bool acquired() const { return acquired_; }
    explicit operator bool() const { return acquired_; }

private:
    // Shows what the operation said, once its guard has been given up.
    void showEnd(const std::vector<Failure>& said);

    ProgramState& state_;
    Host& host_;
    bool acquired_ = false;
    bool unattended_ = false;
    std::string what_;
};

}  // namespace ql
