// The keys and the lists of the program as a user runs it, built by the same composition as
// main.cpp: Ctrl+Tab walks the windows from anywhere in the main window, and every control shows
// its focus; the keys stay on a pressed button and go to a showing window when theirs closes; a
// list steps from the value it shows, and a click on it only opens it; what the program does on
// its own never moves the keys.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "ProgramRig.h"
#include "WindowWalk.h"
#include "gui/AutoStoreWindow.h"
#include "scopesim/Fault.h"
#include "scopesim/MainBlock.h"

namespace ql::gui {
namespace {

// Pixels of two pictures of one control whose colour differs clearly.
int pixelsChanged(const QImage& a, const QImage& b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))}) > 96;
        }
    return changed;
}

// Single presses with Ctrl released at once, as people and scripts press them: the work area's
// own quick switch would only go back and forth between the last two windows.
TEST(Program, CtrlTabWalksEveryOpenWindowFromTheToolbarAndGivesItTheFocus)
{
    ProgramRig rig;  // the main window as large as a 1280 x 800 screen
    rig.startUp();
    ASSERT_TRUE(rig.state.windowsGivenWay.empty());  // the eight windows of the start are open
    auto& toolbar = named<QToolBar>(rig.window, "toolbar");
    focusOn(rig, toolbar.widgetForAction(&named(rig.window, "readButton")));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QMdiSubWindow* active = rig.window.mdiArea().activeSubWindow();
        EXPECT_NE(active, nullptr);
        EXPECT_TRUE(active && active->widget()->isAncestorOf(QApplication::focusWidget()))
            << "the active window has the keys";
        return active;
    };
    // Two rounds, by Ctrl+Tab and by Ctrl+F6: each window once a round, the channels panel
    // after the screen. In each, Tab walks each window's controls round to its first
    // again, never stopping at the frame, and each shows its focus: the colour of a quarter of
    // its edge changes clearly; it enters option groups as a Read between the rounds set them.
    std::vector<QMdiSubWindow*> reached;
    int framesFocused = 0;  // a frame given the focus is announced by a screen reader
    QObject watch;
    QObject::connect(qApp, &QApplication::focusChanged, &watch, [&](QWidget*, QWidget* now) {
        framesFocused += qobject_cast<QMdiSubWindow*>(now) != nullptr;
    });
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_F6}) {
        for (int i = 0; i < 8; ++i) {
            reached.push_back(press(key, Qt::ControlModifier));
            for (QWidget* first = QApplication::focusWidget();;) {
                QWidget* control = QApplication::focusWidget();
                const auto* option = qobject_cast<QRadioButton*>(control);
                EXPECT_TRUE(!option || tabEntersAt(*option)) << control->objectName().toStdString();
                const QImage focused = control->grab().toImage();
                framesFocused = 0;
                const bool stayed = press(Qt::Key_Tab, {}) == reached.back();
                EXPECT_TRUE(stayed) << control->objectName().toStdString();
                EXPECT_EQ(framesFocused, 0) << control->objectName().toStdString();
                if (!stayed || QApplication::focusWidget() == control) break;  // or its only one
                EXPECT_GE(pixelsChanged(focused, control->grab().toImage()),
                          (control->width() + control->height()) / 2)
                    << control->objectName().toStdString();
                if (QApplication::focusWidget() == first) break;
            }
        }
        using enum scopesim::MainField;
        scopesim::MainBlock& block = rig.sim.instrument().mainBlock();
        for (auto field : {Ch1Coupling, Ch2Coupling, Ch1ProbeBit, Ch2ProbeBit, TrigCoupling})
            block.set(field, block.get(field) ^ 1);
        named(rig.window, "readButton").trigger();
    }
    EXPECT_EQ(std::set(reached.begin(), reached.begin() + 8).size(), 8u);
    EXPECT_TRUE(std::equal(reached.begin(), reached.begin() + 8, reached.begin() + 8));
    const auto screen = std::find(reached.begin(), reached.begin() + 8, &rig.screenFrame());
    EXPECT_EQ(screen[1]->widget()->objectName(), QStringLiteral("channelsPanel"));
    // Back, by Ctrl+Shift+Tab (Backtab with Shift) and Ctrl+Shift+F6.
    const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_EQ(press(Qt::Key_Backtab, back), reached[14]);
    EXPECT_EQ(press(Qt::Key_F6, back), reached[13]);
    // F6 goes to the toolbar and back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(toolbar.isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(press(Qt::Key_F6, Qt::ShiftModifier), reached[13]);
}

// Keys act where the user looks: in the screen window after the first start's message, again on
// a button Space started (never on Autoset), in the next window of the walk after a close.
TEST(Program, TheFocusStaysOnAPressedButtonAndGoesToAShowingWindowWhenItsWindowCloses)
{
    StartedProgram rig;
    auto& toolbar = named<QToolBar>(rig.window, "toolbar");
    const auto focus = [] { return QApplication::focusWidget(); };
    // Keys as the window system sends them, to the active window (none to a window a dialog
    // blocks).
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
        QApplication::processEvents();
    };
    ASSERT_NE(focus(), nullptr);
    ASSERT_TRUE(rig.screenFrame().isAncestorOf(focus()));
    press(Qt::Key_F6);
    EXPECT_TRUE(toolbar.isAncestorOf(focus()));
    for (const char* name : {"readButton", "setButton", "setReadButton", "autoBox"}) {
        auto* box = rig.window.findChild<QAbstractButton*>(QString::fromUtf8(name));
        QWidget* button = box ? box : toolbar.widgetForAction(&named(rig.window, name));
        focusOn(rig, button);
        for (int again = 0; again < 2; ++again) {
            const std::size_t sent = rig.sim.commandTexts().size();
            press(Qt::Key_Space);
            EXPECT_EQ(focus(), button) << name << again;
            EXPECT_TRUE(box ? box->isChecked() == !again : rig.sim.commandTexts().size() > sent);
        }
    }
    const std::vector<std::string> sent = rig.sim.commandTexts();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "AUTOSET"), 0);
    // A Read that fails shows its box; once it is answered, the keys act on Read again.
    QWidget* read = toolbar.widgetForAction(&named(rig.window, "readButton"));
    focusOn(rig, read);
    rig.sim.injectFault(*scopesim::Fault::parse("silence@ddf?"));
    press(Qt::Key_Space);
    const auto boxAnswered = [] {
        return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    };
    ASSERT_TRUE(waitUntil(boxAnswered));
    waitUntil([&] { return focus() == read; }, 2000);
    EXPECT_EQ(focus(), read);
    EXPECT_EQ(QApplication::activeWindow(), &rig.window);

    // Space twice on a measured value: the Cursor window opens without the keys, Ref stays.
    rig.host.closeWindow(ToolWindow::CursorWindow);
    rig.host.openWindow(ToolWindow::MeasurementWindow);
    QWidget* vpp = rig.window.findChild<QWidget*>(QStringLiteral("ch1Row3"));  // CH I Vpp
    const auto* ref = rig.window.findChild<QAbstractButton*>(QStringLiteral("refBox"));
    const bool referenced = ref->isChecked();
    focusOn(rig, vpp);
    for (int again = 0; again < 2; ++again) press(Qt::Key_Space);
    EXPECT_EQ(focus(), vpp);
    EXPECT_TRUE(rig.host.isWindowOpen(ToolWindow::CursorWindow));
    EXPECT_EQ(ref->isChecked(), referenced);

    // Config by Space opens the port set-up on its checked port, Tab stops at checked options on
    // the way to Autosearch, its box closed by Return gives the keys back, Escape closes it.
    QWidget* config = toolbar.widgetForAction(&named(rig.window, "configButton"));
    focusOn(rig, config);
    press(Qt::Key_Space);
    const QWidget& portSetup = rig.window.windows().find(ToolWindow::PortSetup)->widget();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(focus()));
    EXPECT_TRUE(portSetup.isAncestorOf(focus()));
    for (int tab = 0; tab < 13 && focus()->objectName() != QStringLiteral("autosearchButton");
         ++tab) {
        EXPECT_TRUE(focus()->property("checked").toBool() || !qobject_cast<QRadioButton*>(focus()));
        press(Qt::Key_Tab);
    }
    rig.answerer.key = Qt::Key_Return;
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil(boxAnswered));
    rig.answerer.key = Qt::Key_unknown;
    EXPECT_EQ(rig.answerer.owners.back(), &portSetup);  // kept above it without a window manager
    press(Qt::Key_Escape);
    EXPECT_FALSE(portSetup.isVisible());
    EXPECT_EQ(focus(), config);

    const auto frame = [&](ToolWindow w) { return rig.window.windows().find(w)->areaFrame(); };
    named(rig.window, "autostoreItem").trigger();  // opens on its checked mode
    auto* mode = qobject_cast<QRadioButton*>(focus());
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->isChecked());
    EXPECT_TRUE(frame(ToolWindow::AutostoreWindow)->isAncestorOf(mode));
    named(rig.window, "notesButton").trigger();
    QWidget* details = rig.window.findChild<QWidget*>(QStringLiteral("userDetailsButton"));
    focusOn(rig, details);
    press(Qt::Key_Space);  // the user details, closed by Escape, give the keys back
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), details);
    named(rig.window, "wmfExportButton").trigger();
    // Closed by Ctrl+W, by its View item, by Ctrl+F4, by its Exit button, or by Escape: the
    // keys go back to the window that had them before, or, closed meanwhile, to the next one of
    // the walk.
    const std::tuple<ToolWindow, ToolWindow, const char*> closings[] = {
        {ToolWindow::ChannelPanel, ToolWindow::ExportSettings, nullptr},
        {ToolWindow::ExportSettings, ToolWindow::AutostoreWindow, "Escape"},
        {ToolWindow::TimebasePanel, ToolWindow::AutostoreWindow, "timebaseItem"},
        {ToolWindow::AutostoreWindow, ToolWindow::NotesWindow, nullptr},
        {ToolWindow::NotesWindow, ToolWindow::ScreenWindow, nullptr},
        {ToolWindow::TriggerPanel, ToolWindow::ScreenWindow, "Ctrl+F4"}};
    for (const auto& [closed, next, item] : closings) {
        QWidget* exit = frame(closed)->findChild<QWidget*>(QStringLiteral("exitButton"));
        focusOn(rig, exit ? exit : frame(closed)->nextInFocusChain());
        if (item && std::string_view(item) == "Ctrl+F4")
            press(Qt::Key_F4, Qt::ControlModifier);
        else if (item && std::string_view(item) == "Escape")
            press(Qt::Key_Escape);
        else if (item)
            named(rig.window, item).trigger();
        else
            press(exit ? Qt::Key_Space : Qt::Key_W, exit ? Qt::NoModifier : Qt::ControlModifier);
        SCOPED_TRACE(toolWindowName(closed));
        EXPECT_FALSE(frame(closed)->isVisible());
        ASSERT_NE(focus(), nullptr);
        EXPECT_TRUE(focus()->isVisible());
        EXPECT_EQ(rig.window.mdiArea().activeSubWindow(), frame(next));
        EXPECT_TRUE(frame(next)->isAncestorOf(focus()));
    }
    QWidget* before = focus();  // a window of its own gives it back
    named(rig.window, "aboutItem").trigger();
    QApplication::processEvents();
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), before);

    // Escape closes the printer settings as Cancel does, with the preview, whose picture is named.
    named(rig.window, "printItem").trigger();
    QWidget* preview = &rig.window.windows().find(ToolWindow::PrintPreview)->widget();
    EXPECT_FALSE(accessibleName(preview).isEmpty());
    focusOn(rig, frame(ToolWindow::PrinterSettings)->findChild<QCheckBox*>());
    press(Qt::Key_Escape);
    EXPECT_FALSE(rig.host.isWindowOpen(ToolWindow::PrinterSettings));
    EXPECT_FALSE(rig.host.isWindowOpen(ToolWindow::PrintPreview));

    // In a group of options in one column, Left and Right select as Up and Down do.
    rig.host.openWindow(ToolWindow::ChannelPanel);
    QWidget* coupling[] = {rig.window.findChild<QRadioButton*>(QStringLiteral("ch1Coupling0")),
                           rig.window.findChild<QRadioButton*>(QStringLiteral("ch1Coupling1"))};
    focusOn(rig, coupling[0]);
    for (int i : {1, 0}) {
        press(i == 1 ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(focus(), coupling[i]) << i;
        EXPECT_TRUE(focus()->property("checked").toBool()) << i;
    }
}

// In the rig of the walk above: an arrow on a list steps from the value it shows, Alt+Down
// opens it there and Set sends that step; Ctrl+F4 closes the active tool window from anywhere,
// never the screen; Ctrl+PgDn switches a window's tabs; F10 opens the first menu.
TEST(Program, ListsStepFromTheirValueCtrlF4ClosesCtrlPgDnSwitchesTabsAndF10OpensData)
{
    ProgramRig rig;
    rig.startUp();
    named(rig.window, "readButton").trigger();
    rig.state.ddf.tbAVariable = 300;  // time base A off its calibrated step
    rig.host.refreshWindow(ToolWindow::TimebasePanel);
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), key, modifiers);
    };
    const int volts = rig.state.ddf.ch1VoltsIndex, time = rig.state.ddf.tbAIndex;
    focusOn(rig, rig.window.findChild<QWidget*>(QStringLiteral("ch1VoltsList")));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) press(key);
    auto* timeList = rig.window.findChild<QComboBox*>(QStringLiteral("timebaseAList"));
    focusOn(rig, timeList);
    press(Qt::Key_Up);
    press(Qt::Key_Down, Qt::AltModifier);
    const QModelIndex opened = timeList->view()->currentIndex();
    EXPECT_TRUE(opened.isValid());
    EXPECT_EQ(opened.row(), timeList->currentIndex());
    EXPECT_EQ(accessibleName(QApplication::activePopupWidget()), timeList->accessibleName());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(timeList)->state().expanded);
    press(Qt::Key_Escape);
    named(rig.window, "setButton").trigger();
    const scopesim::MainBlock& sent = rig.sim.instrument().mainBlock();
    EXPECT_EQ(sent.get(scopesim::MainField::Ch1VoltsIndex), volts + 1);
    EXPECT_EQ(sent.get(scopesim::MainField::TbAIndex), time - 1);
    // A list that is off takes no entry picked through the accessibility interface either; on
    // again, it takes that entry.
    rig.state.ddf.timebaseMode = 0;  // time base B off
    rig.host.refreshWindow(ToolWindow::TimebasePanel);
    auto* off = rig.window.findChild<QComboBox*>(QStringLiteral("timebaseBList"));
    const int offStep = rig.state.ddf.tbBIndex, other = off->currentIndex() == 0 ? 1 : 0;
    ASSERT_FALSE(off->isEnabled());
    const auto pickOther = [&] {
        QAccessible::queryAccessibleInterface(off)
            ->child(0)
            ->child(other)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
    };
    pickOther();
    EXPECT_EQ(rig.state.ddf.tbBIndex, offStep);
    rig.state.ddf.timebaseMode = 1;
    rig.host.refreshWindow(ToolWindow::TimebasePanel);
    pickOther();
    EXPECT_EQ(off->currentIndex(), other);
    EXPECT_NE(rig.state.ddf.tbBIndex, offStep);

    focusOn(rig, timeList);
    press(Qt::Key_F6);  // to the toolbar
    press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(rig.host.isWindowOpen(ToolWindow::TimebasePanel));
    rig.window.mdiArea().setActiveSubWindow(&rig.screenFrame());
    QTest::keyClick(&rig.screenFrame(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(rig.host.isWindowOpen(ToolWindow::ScreenWindow));

    // A click on a list opens it and changes nothing, also after a click on an entry, where it
    // opens at the screen's top with another entry under the button held, drags its selection over
    // that one (as on some desktops) and the release comes within the double-click time.
    auto* voltsList = rig.window.findChild<QComboBox*>(QStringLiteral("ch1VoltsList"));
    rig.window.move(rig.window.pos() - QPoint(0, voltsList->mapToGlobal(QPoint()).y()));
    QWindow* screen = rig.window.windowHandle();
    QAbstractItemView* entries = voltsList->view();
    const auto at = [&](QWidget* w, QPoint p) { return screen->mapFromGlobal(w->mapToGlobal(p)); };
    focusOn(rig, voltsList);
    const auto click = [&](QPoint p) {
        QTest::mousePress(screen, Qt::LeftButton, {}, p);
        const QModelIndex under =
            entries->indexAt(entries->viewport()->mapFromGlobal(screen->mapToGlobal(p)));
        if (under.isValid() && entries->isVisible())
            entries->selectionModel()->select(under, QItemSelectionModel::ClearAndSelect);
        QTest::mouseMove(screen, p + QPoint(2, 2));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, p + QPoint(2, 2));
    };
    const QPoint onBox = at(voltsList, voltsList->rect().center());
    click(onBox);
    click(at(entries->viewport(), entries->visualRect(entries->model()->index(4, 0)).center()));
    const int voltsNow = rig.state.ddf.ch1VoltsIndex;
    click(onBox);
    EXPECT_EQ(voltsNow, 4);
    EXPECT_TRUE(entries->isVisible());
    EXPECT_EQ(rig.state.ddf.ch1VoltsIndex, voltsNow);
    // The open list takes a pick through the accessibility interface, and Return picks.
    QAccessibleInterface* faces = QAccessible::queryAccessibleInterface(voltsList)->child(0);
    faces->child(2)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(entries->isVisible());
    EXPECT_EQ(rig.state.ddf.ch1VoltsIndex, 2);
    for (auto [key, modifiers] : {std::pair{Qt::Key_Down, Qt::AltModifier},
                                  {Qt::Key_Down, Qt::NoModifier},
                                  {Qt::Key_Return, Qt::NoModifier}})
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    EXPECT_EQ(rig.state.ddf.ch1VoltsIndex, 3);

    named(rig.window, "harmonicsItem").trigger();
    auto& harmonics = *rig.window.windows().window<HarmonicsWindow>(ToolWindow::HarmonicsWindow);
    focusOn(rig, harmonics.table());
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(harmonics.tabs()->currentIndex(), 1);
    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), &named<QMenu>(rig.window, "dataMenu"));
}

// What the program does on its own leaves the keys where they are: a copy request served while a
// dialog is open leaves that dialog active, Escape closes it; the printout and an autostore store
// printed after it leave a Channels control with the keys, and the printout's windows are never
// activated; a box raised over About gives the keys back to About.
TEST(Program, WhatTheProgramDoesOnItsOwnLeavesTheKeysWhereTheyAre)
{
    ProgramRig rig;
    rig.startUp();
    ASSERT_TRUE(rig.link.connectInstrument());
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QGuiApplication::focusWindow(), key);
        QApplication::processEvents();
    };
    const auto tick = [&](int ms) {
        rig.clock.advance(ms);
        rig.app.timerTick();
        QApplication::processEvents();
    };
    const auto printouts = [&] {
        std::filesystem::create_directories(rig.paths.userFilesDir());
        return std::distance(std::filesystem::directory_iterator(rig.paths.userFilesDir()),
                             std::filesystem::directory_iterator());
    };
    named(rig.window, "notesButton").trigger();
    QWidget* config =
        named<QToolBar>(rig.window, "toolbar").widgetForAction(&named(rig.window, "configButton"));
    for (const char* opener : {"userDetailsButton", "configButton"}) {
        QWidget* button = rig.window.findChild<QWidget*>(QString::fromUtf8(opener));
        focusOn(rig, button ? button : config);
        press(Qt::Key_Space);
        QWidget* dialog = QApplication::activeWindow();
        ASSERT_NE(dialog, &rig.window) << opener;
        const auto made = printouts();
        rig.sim.pressCopyKey();
        tick(50);
        EXPECT_EQ(printouts(), made + 1) << opener;
        EXPECT_EQ(QApplication::activeWindow(), dialog) << opener;
        press(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << opener;
    }

    QWidget* volts = rig.window.findChild<QWidget*>(QStringLiteral("ch1VoltsList"));
    int activations = 0;
    QObject::connect(&rig.window.mdiArea(), &QMdiArea::subWindowActivated, &rig.window,
                     [&](QMdiSubWindow* frame) { activations += frame != nullptr; });
    focusOn(rig, volts);
    activations = 0;
    rig.sim.pressCopyKey();
    tick(50);
    EXPECT_EQ(QApplication::focusWidget(), volts);
    EXPECT_EQ(activations, 0);
    // Printer settings the user has open stay open, with the keys.
    named(rig.window, "printItem").trigger();
    QWidget* option =
        rig.window.windows().find(ToolWindow::PrinterSettings)->widget().findChild<QCheckBox*>();
    focusOn(rig, option);
    rig.sim.pressCopyKey();
    tick(50);
    EXPECT_TRUE(rig.host.isWindowOpen(ToolWindow::PrinterSettings));
    EXPECT_EQ(QApplication::focusWidget(), option);
    press(Qt::Key_Escape);
    named(rig.window, "autostoreItem").trigger();
    auto& store = *rig.window.windows().window<AutoStoreWindow>(ToolWindow::AutostoreWindow);
    store.findChild<QAbstractButton*>(QStringLiteral("printBox"))->click();
    store.timedOption()->click();
    store.minutesBox()->setText(QStringLiteral("0"));
    QTest::keyClick(store.minutesBox(), Qt::Key_Return);
    store.startButton()->click();
    focusOn(rig, volts);
    activations = 0;
    const auto made = printouts();
    tick(1000);
    EXPECT_GE(printouts(), made + 2);  // the stored file and its printout
    EXPECT_EQ(QApplication::focusWidget(), volts);
    EXPECT_EQ(activations, 0);

    named(rig.window, "aboutItem").trigger();
    QApplication::processEvents();
    QWidget* about = QApplication::activeWindow();
    rig.host.showMessage("A box over About", "About", MessageIcon::Information);
    QApplication::processEvents();
    EXPECT_EQ(rig.answerer.owners.back(), about);
    EXPECT_EQ(QApplication::activeWindow(), about);
}

}  // namespace
}  // namespace ql::gui
