#pragma once
// Where the keyboard goes as windows open and close, one rule for every window and box of the
// program:
// - A window the user opens (menu, toolbar, button, key) takes the keys; one the program opens on
//   its own (a printout's windows, the cursor window a measured value opens) takes nothing.
// - When a window or box closes: if a modal dialog is open beneath it, the keys go to that
//   dialog, the one window that can take them then. Otherwise, if the closing window had the
//   keys, they go back to the place that had them before it, when that is still open, or else
//   to the next open window of the walk (WindowCycle), or else to the main window's toolbar. A
//   window that did not have the keys moves nothing when it closes.
// So no sequence of keys or of instrument events leaves the keyboard in a window that cannot
// take it.

#include <array>
#include <optional>
#include <span>

#include "state/ToolWindow.h"

namespace ql {

// A place the keys can be in: a window of the program, or none: the main window's toolbar and
// menus.
using KeyPlace = std::optional<ToolWindow>;

// Where the keys go as a window or box closes.
struct KeysAfterClose {
    enum class To { Stay, ModalDialog, Place };
    To to = To::Stay;
    KeyPlace place;  // for To::Place
    bool operator==(const KeysAfterClose&) const = default;
};

class KeyboardPlaces {
public:
    // The keys went to `place`, by the user or by the program.
    void keysTaken(KeyPlace place);
    const KeyPlace& holder() const { return holder_; }

    // Window `closing` closes; `open` are the windows open now, `closing` among them (the
    // toolbar always is), `modalOpen` whether a modal dialog stays open.
    KeysAfterClose afterClose(ToolWindow closing, std::span<const ToolWindow> open,
                              bool modalOpen) const;
    // A box closes: it had the keys, and the place that had them before it is its owner's.
    KeysAfterClose afterBox(bool modalOpen) const;

private:
    KeyPlace holder_;
    // For each window, the place that had the keys before it took them last.
    std::array<KeyPlace, kToolWindowCount> before_{};
};

}  // namespace ql
