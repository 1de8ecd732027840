/*
 * Records which place holds the keyboard and, for each window, who held it before. keysTaken
 * updates that record; afterClose and afterBox only read it, and an open modal dialog outranks
 * every other answer.
 */
#include "KeyboardPlaces.h"

#include <algorithm>

#include "WindowCycle.h"

namespace ql {

void KeyboardPlaces::keysTaken(KeyPlace place)
{
    // A repeated take by the holder keeps before_ as it is, so a window never records itself as
    // its own predecessor.
    if (place == holder_) return;
    if (place) before_[static_cast<std::size_t>(*place)] = holder_;
    holder_ = place;
}

KeysAfterClose KeyboardPlaces::afterClose(ToolWindow closing, std::span<const ToolWindow> open,
                                          bool modalOpen) const
{
    using enum KeysAfterClose::To;
    if (modalOpen) return {ModalDialog, std::nullopt};
    if (holder_ != closing) return {Stay, std::nullopt};
    const KeyPlace before = before_[static_cast<std::size_t>(closing)];
    // The toolbar (no window) is always open; a predecessor equal to the closing window does not
    // count.
    const bool beforeOpen = !before || (*before != closing &&
                                        std::find(open.begin(), open.end(), *before) != open.end());
    if (beforeOpen) return {Place, before};
    const std::optional<ToolWindow> next = windowAfter(open, closing, false);
    return {Place, next != closing ? next : std::nullopt};
}

KeysAfterClose KeyboardPlaces::afterBox(bool modalOpen) const
{
    using enum KeysAfterClose::To;
    if (modalOpen) return {ModalDialog, std::nullopt};
    return {Place, holder_};
}

}  // namespace ql
