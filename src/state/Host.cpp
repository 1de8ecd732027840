/*
 * Keeps message boxes back while an operation's guard is held, and passes state changes to the
 * windows that show them.
 */
#include "Host.h"

#include <utility>

namespace ql {

void Host::showMessage(std::string_view text, std::string_view title, MessageIcon icon)
{
    if (messageHolds_ == 0) return openMessage(text, title, icon);
    keptMessages_.push_back(Failure{std::string(text), std::string(title), icon});
}

std::vector<Failure> Host::letGoMessages()
{
    // Only the outermost release hands the kept messages over.
    if (messageHolds_ > 0 && --messageHolds_ > 0) return {};
    return std::exchange(keptMessages_, {});
}

void Host::stateChanged(const ProgramState& s, StateChange change)
{
    for (ToolWindow window : windowsShowing(s, change)) refreshWindow(window);
}

}  // namespace ql
