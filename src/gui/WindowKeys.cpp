/*
 * Turns the key table's window keys into actions on the main window: an application-wide event
 * filter claims a matching key pressed anywhere in the main window and then cycles the area's open
 * frames, switches between toolbar and window, opens the first menu, closes the active frame or
 * steps through its tabs. The registry is the only source of which windows are made, open and
 * framed. A focus change inside a known place is reported to places_, and when a window or box
 * closes, places_ decides whether the keys stay, go to an open modal dialog or go to a place,
 * which moveKeys then carries out.
 */
#include "WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>
#include <optional>
#include <utility>
#include <vector>

#include "FocusPark.h"
#include "WindowRegistry.h"
#include "app/KeyTable.h"
#include "app/WindowCycle.h"

namespace ql::gui {

namespace {

// The window keys of the key table.
std::optional<KeyAction> windowKeyOf(const QKeyEvent& key)
{
    // Built once, on the first key pressed. Each row's text is read as a portable key sequence and
    // only its first chord is kept; ByControl rows and text that gives no sequence are left out.
    static const std::vector<std::pair<QKeyCombination, KeyAction>> windowKeys = [] {
        std::vector<std::pair<QKeyCombination, KeyAction>> keys;
        for (const KeyRow& row : keyRows()) {
            const QKeySequence sequence = QKeySequence::fromString(
                QString::fromUtf8(row.keys.data(), static_cast<qsizetype>(row.keys.size())),
                QKeySequence::PortableText);
            if (row.action != KeyAction::ByControl && !sequence.isEmpty())
                keys.emplace_back(sequence[0], row.action);
        }
        return keys;
    }();
    // Shift+Tab arrives as Backtab.
    const bool backtab = key.key() == Qt::Key_Backtab;
    // The keypad flag is dropped so a keypad key matches the same row as its main-keyboard twin.
    Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (backtab) modifiers |= Qt::ShiftModifier;
    // For example, Shift+Tab reported as Backtab, with or without Shift, becomes Shift plus Tab
    // and so matches a row written "Shift+Tab".
    const QKeyCombination pressed(modifiers, backtab ? Qt::Key_Tab : Qt::Key(key.key()));
    for (const auto& [combination, action] : windowKeys)
        if (combination == pressed) return action;
    return std::nullopt;
}

// The innermost modal dialog open now, other than `closing`.
QWidget* openModalDialog(const QWidget* closing)
{
    // The dialog that is closing is left out, since it can still be the active modal widget while
    // its closing is handled.
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != closing && modal->isVisible() ? modal : nullptr;
}

}  // namespace

WindowKeys::WindowKeys(QWidget& window, QMdiArea& area, QWidget& toolbar, QMenuBar& menus,
                       const WindowRegistry& windows)
    : window_(window), area_(area), toolbar_(toolbar), menus_(menus), windows_(windows)
{
    // An application-wide filter sees every widget's key events before the widget does; it is
    // removed again in the destructor.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving to a widget outside every known place (or to none) leaves the recorded
        // place as it was.
        if (const std::optional<KeyPlace> place = placeOf(now)) places_.keysTaken(*place);
    });
}

WindowKeys::~WindowKeys()
{
    qApp->removeEventFilter(this);
}

QMdiSubWindow* WindowKeys::frameOf(ToolWindow window) const
{
    const ToolWindowEntry* entry = windows_.find(window);
    // A dialog of its own has no area frame, so it gives null here just as a closed window does.
    if (!entry || !entry->isOpen()) return nullptr;
    return qobject_cast<QMdiSubWindow*>(entry->areaFrame());
}

void WindowKeys::activate(QMdiSubWindow* frame)
{
    // Where no window manager gives the main window the keyboard, the keys still arrive; the
    // window takes the keyboard itself so the focus shows.
    if (!window_.isActiveWindow()) window_.activateWindow();
    area_.setActiveSubWindow(frame);
    if (QWidget* control = controlIn(*frame)) control->setFocus(Qt::TabFocusReason);
}

std::vector<ToolWindow> WindowKeys::openWindows(std::optional<ToolWindow>* active) const
{
    std::vector<ToolWindow> open;
    // Windows are walked in id order, which is the order windowAfter cycles through; `active`
    // stays unset when no open frame is the area's active one.
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto window = static_cast<ToolWindow>(i);
        if (QMdiSubWindow* frame = frameOf(window)) {
            open.push_back(window);
            if (active && frame == area_.activeSubWindow()) *active = window;
        }
    }
    return open;
}

void WindowKeys::activateNextWindow(bool backward)
{
    std::optional<ToolWindow> active;
    const std::vector<ToolWindow> open = openWindows(&active);
    if (const std::optional<ToolWindow> next = windowAfter(open, active, backward))
        activate(frameOf(*next));
}

std::optional<KeyPlace> WindowKeys::placeOf(const QWidget* widget) const
{
    if (!widget) return std::nullopt;
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto window = static_cast<ToolWindow>(i);
        const ToolWindowEntry* entry = windows_.find(window);
        // A window not yet made is skipped, since asking for its widget would make it.
        if (!entry || !entry->isMade()) continue;
        // A window in the area is matched by its frame, which holds the window; a dialog is
        // matched by its own widget.
        const QWidget* outer = entry->areaFrame() ? entry->areaFrame() : &entry->widget();
        if (outer == widget || outer->isAncestorOf(widget)) return window;
    }
    // Any other widget of the main window counts as the toolbar, the empty place.
    if (widget->window() == &window_) return KeyPlace{};  // the toolbar
    return std::nullopt;
}

void WindowKeys::givePlaceKeys(const KeyPlace& place)
{
    // An empty place means the toolbar.
    const ToolWindowEntry* entry = place ? windows_.find(*place) : nullptr;
    if (entry && entry->isOpen() && !entry->areaFrame()) {
        // A dialog of its own.
        QWidget& dialog = entry->widget();
        dialog.raise();
        if (!dialog.isActiveWindow()) dialog.activateWindow();
        return;
    }
    auto* frame =
        entry && entry->isOpen() ? qobject_cast<QMdiSubWindow*>(entry->areaFrame()) : nullptr;
    QWidget& area = frame ? static_cast<QWidget&>(*frame) : toolbar_;
    // A focus already in the place stays on its control (or waits there while it is off).
    const QWidget* focus = window_.focusWidget();
    // When the focus is outside the place, a frame is activated with a control focused and the
    // toolbar has its control focused; otherwise only the frame becomes the active one.
    if (!focus || (focus != &area && !area.isAncestorOf(focus))) {
        if (frame) return activate(frame);
        if (QWidget* control = controlIn(toolbar_)) control->setFocus(Qt::TabFocusReason);
    } else if (frame) {
        area_.setActiveSubWindow(frame);
    }
    // Reached for the toolbar and for a frame the focus is already in; activate() already does
    // this for itself.
    if (!window_.isActiveWindow()) window_.activateWindow();
}

void WindowKeys::giveKeys(ToolWindow window)
{
    // A modal dialog open meanwhile (the window opened from outside) keeps them.
    const ToolWindowEntry* entry = windows_.find(window);
    // The window's own widget is excluded, so a modal dialog that is the window itself does not
    // count as one opened meanwhile.
    if (openModalDialog(entry ? &entry->widget() : nullptr))
        return moveKeys({KeysAfterClose::To::ModalDialog, std::nullopt}, nullptr);
    givePlaceKeys(window);
}

void WindowKeys::moveKeys(const KeysAfterClose& to, const QWidget* closing)
{
    switch (to.to) {
        case KeysAfterClose::To::Stay: return;
        case KeysAfterClose::To::ModalDialog:
            // Asked also of a dialog that seems active: the window system may still take the keys
            // from it as the box it owned goes.
            if (QWidget* modal = openModalDialog(closing)) modal->activateWindow();
            return;
        case KeysAfterClose::To::Place: return givePlaceKeys(to.place);
    }
}

void WindowKeys::windowClosing(ToolWindow closing)
{
    const ToolWindowEntry* entry = windows_.find(closing);
    const QWidget* widget = entry ? &entry->widget() : nullptr;
    // The closing window is counted as open whatever its state: a dialog calls this after it has
    // hidden, a frame before.
    std::vector<ToolWindow> open;
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto window = static_cast<ToolWindow>(i);
        const ToolWindowEntry* other = windows_.find(window);
        if ((other && other->isOpen()) || window == closing) open.push_back(window);
    }
    moveKeys(places_.afterClose(closing, open, openModalDialog(widget) != nullptr), widget);
}

void WindowKeys::boxClosed(const QWidget& box)
{
    // The box itself is excluded from the modal dialogs looked for, as it may still be the active
    // modal widget.
    moveKeys(places_.afterBox(openModalDialog(&box) != nullptr), &box);
}

void WindowKeys::switchToolbarAndWindow()
{
    const QWidget* focus = QApplication::focusWidget();
    // From anywhere in the area the keys go to the toolbar; from elsewhere they go to the active
    // frame, or else the next open window.
    if (focus && area_.isAncestorOf(focus)) {
        if (QWidget* control = controlIn(toolbar_)) control->setFocus(Qt::TabFocusReason);
        return;
    }
    if (QMdiSubWindow* frame = area_.activeSubWindow(); frame && frame->isVisible())
        return activate(frame);
    activateNextWindow(false);
}

void WindowKeys::openFirstMenu()
{
    if (!window_.isActiveWindow()) window_.activateWindow();
    const QList<QAction*> menus = menus_.actions();
    // Making the first menu the active action opens it with the keyboard in it; a menu bar with no
    // menus does nothing.
    if (!menus.isEmpty()) menus_.setActiveAction(menus.first());
}

void WindowKeys::closeActiveWindow()
{
    // The close box's own way, which the window may refuse.
    QMdiSubWindow* frame = area_.activeSubWindow();
    // A frame made with MinMaxOnly has no close box and is left alone; close() reaches the entry's
    // filter, where mayClose decides.
    if (frame && frame->isVisible() && frame->windowFlags().testFlag(Qt::WindowCloseButtonHint))
        frame->close();
}

QTabBar* WindowKeys::activeTabs() const
{
    const QMdiSubWindow* frame = area_.activeSubWindow();
    if (!frame || !frame->isVisible() || !frame->widget()) return nullptr;
    // The first visible tab bar with at least two tabs, in findChildren order, is taken.
    for (QTabBar* tabs : frame->widget()->findChildren<QTabBar*>())
        if (tabs->isVisible() && tabs->count() > 1) return tabs;
    return nullptr;
}

void WindowKeys::showNextTab(QTabBar& tabs, bool backward)
{
    const int count = tabs.count();
    for (int step = 1; step < count; ++step) {
        // For example, with count 4 and current 3, forward tries 0 then 1, and backward tries 2
        // then 1; disabled or hidden tabs are skipped, and if none qualify nothing changes.
        const int tab = (tabs.currentIndex() + (backward ? count - step : step)) % count;
        // The window hears the tab chosen as it hears a click on it.
        if (tabs.isTabEnabled(tab) && tabs.isTabVisible(tab)) return tabs.setCurrentIndex(tab);
    }
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys bound for the main window are taken; a dialog of its own keeps its keys.
    if (!widget || widget->window() != &window_) return false;
    const std::optional<KeyAction> action = windowKeyOf(*static_cast<QKeyEvent*>(event));
    if (!action) return false;
    const bool tabKey = action == KeyAction::NextTab || action == KeyAction::PreviousTab;
    QTabBar* tabs = tabKey ? activeTabs() : nullptr;
    // With no tab bar to step through, the tab keys go on to the focused control.
    if (tabKey && !tabs) return false;
    // Claimed before any shortcut, so the key press itself comes here.
    event->accept();
    // The accepted override is all that happens here; the key press that follows runs the action,
    // so each action runs once.
    if (type == QEvent::ShortcutOverride) return true;
    switch (*action) {
        case KeyAction::ToolbarOrWindow: switchToolbarAndWindow(); break;
        case KeyAction::FirstMenu: openFirstMenu(); break;
        case KeyAction::CloseWindow: closeActiveWindow(); break;
        case KeyAction::NextTab:
        case KeyAction::PreviousTab: showNextTab(*tabs, action == KeyAction::PreviousTab); break;
        // The remaining window keys move to the next or previous open window.
        default: activateNextWindow(action == KeyAction::PreviousWindow); break;
    }
    return true;
}

}  // namespace ql::gui
