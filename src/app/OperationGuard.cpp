#include "OperationGuard.h"

#include "ClockLine.h"
#include "HarmonicsTestOperations.h"

namespace ql {

bool operationRunning(const ProgramState& s)
{
    return s.busy.uiBusy || s.busy.linkBusy > 0;
}

OperationGuard::OperationGuard(ProgramState& s, Host& host) : state_(s), host_(host)
{
    if (operationRunning(s)) return;
    acquired_ = true;
    state_.busy.uiBusy = true;
    host_.keepMessages();
    host_.setBusyPointer(true);
    host_.setActionEnabled(UiAction::RemoteBox, false);
    // A ticked "Auto" can only be cleared, which is safe at any time; a clear one would connect.
    if (state_.link.autoUpdate != 1) host_.setActionEnabled(UiAction::AutoBox, false);
}

OperationGuard::OperationGuard(ProgramState& s, Host& host, Unattended unattended)
    : OperationGuard(s, host)
{
    unattended_ = true;
    what_ = unattended.what;
}

OperationGuard::~OperationGuard()
{
    if (!acquired_) return;
    state_.busy.uiBusy = false;
    const std::vector<Failure> said = host_.letGoMessages();
    forgetOperation(state_.link);
    host_.setActionEnabled(UiAction::RemoteBox, true);
    // The harmonics window keeps "Auto" disabled while it is open.
    host_.setActionEnabled(UiAction::AutoBox, state_.harm.obwActive != 1);
    host_.setBusyPointer(false);
    showEnd(said);
    // Presses of the harmonics window that waited for this operation: its repaint carries
    // them out.
    if (harmonicsRequestPending(state_)) host_.refreshWindow(ToolWindow::HarmonicsWindow);
}

void OperationGuard::showEnd(const std::vector<Failure>& said)
{
    for (const Failure& f : said) {
        if (!unattended_ || !host_.endingOpen()) {
            host_.showEnding(f);
            continue;
        }
        // Nobody at the screen waits for this one, and a box is open already: the cause goes to
        // the clock line, unless that keeps a note (what became of a running mode, kept until
        // its next start, or an earlier such failure).
        if (state_.clockNote.empty())
            keepClockNote(state_, what_ + " failed (" + briefCause(f) + ")");
    }
}

}  // namespace ql
