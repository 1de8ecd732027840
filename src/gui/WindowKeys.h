#pragma once
// The keys that move between the windows of the main window, wherever the focus is in it (the
// toolbar included): the window keys of the key table (app/KeyTable), which the help names too.
// They are taken before the work area's own key handling, whose quick Ctrl+Tab goes back to the
// window used before when Ctrl is released quickly:
// - Ctrl+Tab and Ctrl+F6 activate the next open window of the work area in the core's walking
//   order (app/WindowCycle), Ctrl+Shift+Tab and Ctrl+Shift+F6 the one before; the control the
//   window last had, or else its first one, takes the focus, so a screen reader says where the
//   user is.
// - F6 and Shift+F6 take the focus from a window of the work area to the toolbar and from the
//   toolbar (or the menu bar) to the active window.
// - F10 opens the menu bar's first menu; Left and Right walk the menus from there.
// - Ctrl+F4 closes the active window as its close box does (the screen window has none and
//   stays).
// - Ctrl+PgDn and Ctrl+PgUp show the next and the previous tab of the active window, before a
//   table of the tab takes them as its page keys; a window without tabs keeps them.
// Tab and Shift+Tab stay inside the active window, as the work area has them. A modal box is a
// window of its own and keeps every key.
//
// It also follows where the keys are (which window of the program, or the toolbar) and moves
// them as windows and boxes open and close, by the one rule of app/KeyboardPlaces: a window the
// user opens takes them (giveKeys), one that closes or a box that closes hands them on
// (windowClosing, boxClosed), before it hides.

#include <QObject>
#include <optional>
#include <vector>

#include "app/KeyboardPlaces.h"
#include "state/ToolWindow.h"

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QTabBar;
class QWidget;

namespace ql::gui {

class WindowRegistry;

class WindowKeys : public QObject {
public:
    // Watches the key presses of the whole application for those of `window`.
    WindowKeys(QWidget& window, QMdiArea& area, QWidget& toolbar, QMenuBar& menus,
               const WindowRegistry& windows);
    ~WindowKeys() override;

    // Ctrl+Tab (`backward`: Ctrl+Shift+Tab).
    void activateNextWindow(bool backward);
    // F6.
    void switchToolbarAndWindow();
    // The open window `window` takes the keys: it is activated, also where no window manager
    // does it, and its control (the one it had last, or else its first) takes the focus. While a
    // modal dialog other than the window is open, that dialog keeps them.
    void giveKeys(ToolWindow window);
    // The open window `closing` is about to close (a dialog of its own: has just hidden): the
    // keys move where the rule says.
    void windowClosing(ToolWindow closing);
    // A box or dialog that is not a window of the registry (a message box, a file dialog, the
    // user details, the printer set-up) has just closed: the keys go back where the rule says.
    void boxClosed(const QWidget& box);
    // F10.
    void openFirstMenu();
    // Ctrl+F4.
    void closeActiveWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame of an open window in the work area.
    QMdiSubWindow* frameOf(ToolWindow window) const;
    // The open windows of the work area, and the active one among them.
    std::vector<ToolWindow> openWindows(std::optional<ToolWindow>* active = nullptr) const;
    void activate(QMdiSubWindow* frame);
    // The place of the program `widget` is in, or nothing for a box or a window of no place.
    std::optional<KeyPlace> placeOf(const QWidget* widget) const;
    // Moves the keys as the rule said; `closing` is the window or box that closes.
    void moveKeys(const KeysAfterClose& to, const QWidget* closing);
    void givePlaceKeys(const KeyPlace& place);
    // The tabs of the active window, when it shows some.
    QTabBar* activeTabs() const;
    // Ctrl+PgDn (`backward`: Ctrl+PgUp) on `tabs`.
    static void showNextTab(QTabBar& tabs, bool backward);

    QWidget& window_;
    QMdiArea& area_;
    QWidget& toolbar_;
    QMenuBar& menus_;
    const WindowRegistry& windows_;
    KeyboardPlaces places_;
};

}  // namespace ql::gui
