// The program as a user runs it, built by the same composition as main.cpp: Read on the
// toolbar reaches the simulated instrument and redraws the screen; a remote READ and a
// toolbar Read never run at once; every control a keyboard can reach has a name a screen
// reader can say; a start makes no printer and no window it does not show. The keys and the
// lists are in KeysAndListsTest.cpp.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocalSocket>
#include <QTextEdit>
#include <set>

#include "ProgramRig.h"
#include "WindowWalk.h"
#include "app/ScreenPrintout.h"

namespace ql::gui {
namespace {

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) ++count;
    return count;
}

int count(const std::vector<std::string>& commands, const std::string& text)
{
    return static_cast<int>(std::count(commands.begin(), commands.end(), text));
}

struct RemoteClientSocket {
    explicit RemoteClientSocket(const QString& path)
    {
        socket.connectToServer(path);
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::ConnectedState; }));
    }
    void send(const QByteArray& line)
    {
        socket.write(line + "\n");
        socket.flush();
    }
    std::string answer()
    {
        if (!waitUntil([&] { return socket.canReadLine(); })) return "(no answer)";
        return socket.readLine().trimmed().toStdString();
    }
    QLocalSocket socket;
};

TEST(Program, ReadOnTheToolbarReadsTheInstrumentAndRedrawsTheScreen)
{
    StartedProgram rig;
    EXPECT_EQ(redPixels(rig.screenWindow().picture()), 0);
    rig.readButton().trigger();
    EXPECT_GT(redPixels(rig.screenWindow().picture()), 300);  // CH I of the simulator
    EXPECT_TRUE(rig.readButton().isEnabled());
    EXPECT_EQ(rig.sim.commandTexts().back(), "rm0");
    EXPECT_EQ(rig.answerer.texts.size(), 1);  // only the first start's message
}

TEST(Program, AStartMakesNoPrinterAndOnlyTheWindowsItShows)
{
    StartedProgram rig;
    // Nothing of the printing system at start: a print server that is slow or unreachable
    // cannot hold it up.
    EXPECT_EQ(rig.printersMade, 0);
    // The windows a start shows (those that give way to a small screen are made to measure
    // them, then closed): the screen, the five panels, the cursors and the measurements.
    const std::set<ToolWindow> shownAtStart = {
        ToolWindow::ScreenWindow,  ToolWindow::MeasurementWindow, ToolWindow::ChannelPanel,
        ToolWindow::TimebasePanel, ToolWindow::TriggerPanel,      ToolWindow::IntensityPanel,
        ToolWindow::StoragePanel,  ToolWindow::CursorWindow};
    for (int i = 0; i < kToolWindowCount; ++i) {
        const auto id = static_cast<ToolWindow>(i);
        if (const ToolWindowEntry* entry = rig.window.windows().find(id)) {
            EXPECT_EQ(entry->isMade(), shownAtStart.contains(id)) << toolWindowName(id);
        }
    }

    // The first printout makes the printer, once for every printout after it.
    for (int printout = 0; printout < 2; ++printout)
        EXPECT_TRUE(printScreenHardcopy(rig.state, rig.host, rig.program.printer(),
                                        PrintoutStart::Interactive));
    EXPECT_EQ(rig.printersMade, 1);
}

TEST(Program, ARemoteReadAndAToolbarReadNeverRunAtOnce)
{
    StartedProgram rig;
    RemoteClientSocket client(rig.program.remoteServer().socketPath());

    // A remote READ sent while the toolbar's Read waits for the instrument is refused.
    std::string answerDuringRead;
    QTimer::singleShot(0, [&] {
        client.send("EXECUTE READ");
        answerDuringRead = client.answer();
    });
    rig.readButton().trigger();
    EXPECT_EQ(answerDuringRead, "REFUSED");
    std::vector<std::string> commands = rig.sim.commandTexts();
    EXPECT_EQ(count(commands, "id?"), 1);
    EXPECT_EQ(count(commands, "ddf?"), 1);

    // A toolbar Read pressed while a remote READ runs does nothing.
    rig.sim.clearRecording();
    bool pressed = false;
    QTimer presser;
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (!rig.state.busy.uiBusy || pressed) return;
        rig.readButton().trigger();
        pressed = true;
    });
    presser.start();
    client.send("EXECUTE READ");
    EXPECT_EQ(client.answer(), "OK");
    ASSERT_TRUE(waitUntil([&] { return pressed; }));
    commands = rig.sim.commandTexts();
    EXPECT_EQ(count(commands, "id?"), 1);
    EXPECT_EQ(count(commands, "ddf?"), 1);
    client.send("REQUEST data");
    EXPECT_EQ(client.answer(), "ready");
}

// True for the widgets a user operates: buttons, boxes, bars, lists and text fields.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// The window a widget is in: its frame in the work area, or else its top-level window.
QWidget* windowOf(QWidget* w)
{
    while (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
    return w;
}

// True for a group box, or a plain frame, around controls.
bool isGroup(const QWidget* w)
{
    const QList<QWidget*> inside = w->findChildren<QWidget*>();
    return (qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject) &&
           std::any_of(inside.begin(), inside.end(), isControl);
}

// Every visible control of every open window, and every window, against the rule: a control
// is reached by the keyboard and has an accessible name that no other control of its window
// has; a window, and a group or frame that holds controls, has a name too.
std::string accessibilityFaults()
{
    QStringList faults;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        std::set<std::pair<QWidget*, QString>> names;
        for (QWidget* w : widgets) {
            if (!w->isVisible()) continue;
            const QString where = w->metaObject()->className() + QStringLiteral(" ") +
                                  w->objectName() + QStringLiteral(" in ") + top->objectName();
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) {
                if (accessibleName(w).isEmpty())
                    faults << QStringLiteral("unnamed window ") + where;
                continue;
            }
            if (isGroup(w) && accessibleName(w).isEmpty())
                faults << QStringLiteral("unnamed group ") + where;
            if (!isControl(w)) continue;
            // The title bar buttons of the window frames are reached through their menus.
            if (w->objectName().startsWith(QStringLiteral("qt_"))) continue;
            // Tab reaches an option only where it enters its group.
            const auto* option = qobject_cast<QRadioButton*>(w);
            if (!(w->focusPolicy() & Qt::TabFocus) != (option && !tabEntersAt(*option)))
                faults << QStringLiteral("not reached by Tab, or an option out of turn: ") + where;
            if (accessibleName(w).isEmpty()) faults << QStringLiteral("unnamed control ") + where;
            if (!names.insert({windowOf(w), accessibleName(w)}).second)
                faults << QStringLiteral("a second control named ") + accessibleName(w) +
                              QStringLiteral(": ") + where;
        }
    }
    return faults.join(QLatin1Char('\n')).toStdString();
}

TEST(Program, EveryWindowAndControlHasANameAndIsReachedByTheKeyboard)
{
    StartedProgram rig;
    for (const WindowStage& stage : windowStages()) {
        stage.open(rig);
        EXPECT_EQ(accessibilityFaults(), "") << stage.name;
        if (stage.close) stage.close(rig);
    }
}

}  // namespace
}  // namespace ql::gui
