#pragma once
// Host seam: everything the core asks of the user interface. The Qt host implements it with
// message boxes, processEvents and override cursors; tests use RecordingHost.

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FirstLayout.h"
#include "ProgramState.h"
#include "Status.h"
#include "ToolWindow.h"

namespace ql {

// Buttons and menu items the core enables, disables or checks, each written once: the toolbar's,
// the Data, View and Measurement menus' items and the Measurement menu itself.
// clang-format off
#define QL_UI_ACTIONS(X)                                                                           \
    /* Toolbar */                                                                                  \
    X(Config) X(RemoteBox) X(Read) X(AutoBox) X(SetRead) X(Set) X(Autoset) X(Notes) X(WmfExport)   \
    /* Data menu */                                                                                \
    X(PrintMenuItem) X(PrinterSetupMenuItem) X(ClipboardMenuItem)                                  \
    /* View menu */                                                                                \
    X(ChannelMenuItem) X(TimebaseMenuItem) X(TriggerMenuItem) X(StorageMenuItem)                   \
    X(IntensityMenuItem) X(CursorMenuItem) X(AutomeasurementMenuItem)                              \
    /* Measurement menu and its items */                                                           \
    X(MeasurementMenu) X(AutostoreMenuItem) X(FftMenuItem) X(HarmonicsMenuItem)
// clang-format on

#define QL_UI_ACTION_ENUMERATOR(name) name,
enum class UiAction { QL_UI_ACTIONS(QL_UI_ACTION_ENUMERATOR) };
#undef QL_UI_ACTION_ENUMERATOR

#define QL_UI_ACTION_NAME(name) #name,
inline constexpr std::string_view kUiActionNames[] = {QL_UI_ACTIONS(QL_UI_ACTION_NAME)};
#undef QL_UI_ACTION_NAME
#undef QL_UI_ACTIONS
constexpr int kUiActionCount = static_cast<int>(std::size(kUiActionNames));

// The name the recording host writes in its events.
inline std::string_view uiActionName(UiAction a)
{
    return kUiActionNames[static_cast<int>(a)];
}

class Host {
public:
    virtual ~Host() = default;

    // A box that waits for the user's OK; but what an operation says while it holds its guard
    // is kept, and shown as the operation's end once the guard is given up (OperationGuard).
    void showMessage(std::string_view text, std::string_view title, MessageIcon icon);
    void report(const Failure& f) { showMessage(f.text, f.title, f.icon); }

    // An operation takes its guard: from now on its messages are kept, in order. When the
    // outermost guard is given up, letGoMessages returns what was kept (nothing for an inner one).
    void keepMessages() { ++messageHolds_; }
    std::vector<Failure> letGoMessages();
    // How an operation ended, shown after it has given up its guard: a box that holds nobody
    // (the caller goes on, and with it the clock, a running autostore and remote clients), shown
    // one at a time, a second one once the first has been answered.
    virtual void showEnding(const Failure& f) = 0;
    // A box showEnding opened, or one waiting behind it, is still unanswered.
    virtual bool endingOpen() = 0;
    virtual bool askYesNo(std::string_view text, std::string_view title) = 0;

    // Lets the user interface handle pending events (called from inside long waits).
    virtual void pumpEvents() = 0;
    // Handles the user's input already waiting (mouse, keys, accessibility actions, a button
    // pressed through the accessibility interface whose click would come a moment later) and
    // returns without waiting for more; no timer is served, so no tick starts inside it. Called
    // under the operation guard before a tick starts an autostore read, so that a click queued
    // behind the tick's own timer event is seen before the read rather than inside it. Whatever
    // else is handled meanwhile (a remote command, an end signal) finds the guard held, as during
    // the read itself: a command is refused and the end waits for the operation.
    virtual void takeWaitingInput() = 0;
    virtual void setBusyPointer(bool busy) = 0;

    virtual void setCaption(std::string_view caption) = 0;
    virtual void setClockText(std::string_view text) = 0;
    // The "RM" and "Auto" check boxes, set by the program without running their handlers.
    virtual void setRemoteBox(bool checked) = 0;
    virtual void setAutoBox(bool checked) = 0;
    virtual void setActionEnabled(UiAction action, bool enabled) = 0;
    virtual void setActionChecked(UiAction action, bool checked) = 0;

    // Opens a window the user asked for, or brings it up when it is open: it comes up in front
    // of the program's other windows and takes the keys.
    virtual void openWindow(ToolWindow window) = 0;
    // Opens a window the program shows on its own (a printout's windows, the cursor window a
    // measured value shows): the keys stay where they are, a closed window keeps its old place
    // among the others, and nothing is announced.
    virtual void openWindowUnasked(ToolWindow window) { openWindow(window); }
    virtual void closeWindow(ToolWindow window) = 0;
    virtual bool isWindowOpen(ToolWindow window) = 0;
    // Repaint a window from the state now; a window that is not open does nothing.
    virtual void refreshWindow(ToolWindow window) = 0;
    // Brings the windows that show a change up to date, in the order of windowsShowing.
    void stateChanged(const ProgramState& s, StateChange change);
    // Normal, minimised or maximised (0, 1, 2), as the instrument's model asks.
    virtual void setWindowState(ToolWindow window, int windowState) = 0;
    // Current placement of an open window in twips (for the parameter file).
    virtual WindowPlacement windowPlacement(ToolWindow window) = 0;
    // For the places the program chooses itself, in pixels: the work area the windows live in
    // (0 x 0 where the user interface cannot tell), where an open window stands in it with its
    // frame (nothing for a closed window or one of its own), and an open window moved to a
    // place in the work area (resized to it where the window may be resized).
    virtual PixelSize workAreaSize() = 0;
    virtual PixelRect windowFrame(ToolWindow window) = 0;
    virtual void placeWindow(ToolWindow window, const PixelRect& place) = 0;

    // Ends the program's event loop.
    virtual void quit() = 0;

protected:
    // The box of showMessage, shown at once; returns once the user has answered it.
    virtual void openMessage(std::string_view text, std::string_view title, MessageIcon icon) = 0;

private:
    int messageHolds_ = 0;
    std::vector<Failure> keptMessages_;
};

}  // namespace ql
