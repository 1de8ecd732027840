// The rules of the cursor, measurement, XY and zoom windows over a recording host whose
// windows run their models' open and close as the program's window registry does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "../display/ScreenTestRig.h"
#include "app/CursorWindowModel.h"
#include "app/MeasurementWindowModel.h"
#include "app/PictureWindows.h"
#include "display/ScreenDrawing.h"
#include "state/RecordingHost.h"

using namespace ql;
using namespace ql::test;

namespace {

// A host whose cursor and measurement windows open and close through their models.
struct WindowHost : RecordingHost {
    // Stays null until WindowsRig wires it; while null, opening or closing the cursor window only
    // records the event and runs no model.
    CursorWindowModel* cursorWindow = nullptr;
    MeasurementWindowModel* measurementWindow = nullptr;

    // Whether the window was open is read before the base call, which opens it, so opened() runs
    // only when the window goes from closed to open; opening one that is already open only records
    // the event.
    void openWindow(ToolWindow w) override
    {
        const bool wasOpen = isWindowOpen(w);
        RecordingHost::openWindow(w);
        if (wasOpen) return;
        if (w == ToolWindow::CursorWindow && cursorWindow) cursorWindow->opened();
        if (w == ToolWindow::MeasurementWindow && measurementWindow) measurementWindow->opened();
    }
    // Mirrors openWindow: closed() runs only when the window really was open, so closing a closed
    // window reaches no model.
    void closeWindow(ToolWindow w) override
    {
        const bool wasOpen = isWindowOpen(w);
        RecordingHost::closeWindow(w);
        if (!wasOpen) return;
        if (w == ToolWindow::CursorWindow && cursorWindow) cursorWindow->closed();
        if (w == ToolWindow::MeasurementWindow && measurementWindow) measurementWindow->closed();
    }
};

// Members are built in declaration order, so s, screen and host must stay declared above cursor
// and measurement, whose constructors take references to them.
struct WindowsRig {
    ProgramState s = screenState();
    ScreenRig screen;
    WindowHost host;
    CursorWindowModel cursor{s, screen.views, host};
    MeasurementWindowModel measurement{s, screen.views, host};

    // Gives the host its two models so the windows' open and close reach them, switches both
    // channels on and fills both records with sine codes, so the cursors and measurements have
    // samples to work on.
    WindowsRig()
    {
        host.cursorWindow = &cursor;
        host.measurementWindow = &measurement;
        s.ddf.ch1On = s.ddf.ch2On = 1;
        fillWave(s.waves.waveCh1, sineCodes(128, 50, 400, 100));
        fillWave(s.waves.waveCh2, sineCodes(100, 20, 250, 1));
    }
    // True when the host recorded the event at any point, whatever came before or after it.
    bool saw(const std::string& event) const
    {
        return std::find(host.events.begin(), host.events.end(), event) != host.events.end();
    }
};

}  // namespace

TEST(CursorWindow, SwitchesTheCursorsOnWhileOpenAndMovesThemWithinTheRecord)
{
    WindowsRig rig;
    ProgramState& s = rig.s;
    drawScreen(s, rig.screen);
    // Drawn before the window opens, the screen shows no cursor marks; opening it must set that to
    // 1 without another draw.
    EXPECT_EQ(s.screenMarks.screenCursorsDrawn, 0);

    rig.host.openWindow(ToolWindow::CursorWindow);
    EXPECT_EQ(s.cursor.cursorsOn, 1);
    EXPECT_TRUE(rig.host.actionChecked[static_cast<int>(UiAction::CursorMenuItem)]);
    EXPECT_EQ(s.screenMarks.screenCursorsDrawn, 1);  // the marks show at once
    EXPECT_EQ(rig.cursor.view().cursor1, 500);
    EXPECT_EQ(rig.cursor.view().cursor2, 1500);

    // A cursor step taken as a member-function pointer, with the positions set before it and those
    // expected after it.
    struct Step {
        Followup (CursorWindowModel::*step)();
        int from1, from2, to1, to2;
    };
    // The rows pin the ends: cursor 1 at 1 stepping left stays at 1, cursor 2 at 2046 stepping
    // right stays at 2046, and cursor 1 at 7 stepping right moves to 8.
    const Step steps[] = {
        {&CursorWindowModel::stepCursor1Left, 1, 9, 1, 9},
        {&CursorWindowModel::stepCursor1Right, 7, 9, 8, 9},
        {&CursorWindowModel::stepCursor2Left, 7, 1, 7, 1},
        {&CursorWindowModel::stepCursor2Right, 7, 2046, 7, 2046},
    };
    for (const Step& st : steps) {
        // Each row sets its own start, so no row depends on where the one before left the cursors.
        setCursorPositions(s, st.from1, st.from2);
        (rig.cursor.*st.step)();
        EXPECT_EQ(s.cursor.cursor1Pos, st.to1);
        EXPECT_EQ(s.cursor.cursor2Pos, st.to2);
        // The bars show where the cursors are, the marks stand there.
        EXPECT_EQ(rig.cursor.view().cursor1, st.to1);
        EXPECT_EQ(s.screenMarks.screenOldCursor2, st.to2);
    }
    // Bar values outside the record are clamped to its ends: 3000 becomes 2046 and -4 becomes 1.
    rig.cursor.cursor1BarChanged(3000);
    rig.cursor.cursor2BarChanged(-4);
    EXPECT_EQ(s.cursor.cursor1Pos, 2046);
    EXPECT_EQ(s.cursor.cursor2Pos, 1);

    // Cleared first, so the check after closing proves that the close itself marked the screen
    // dirty.
    s.screen.screenDirty = 0;
    rig.host.closeWindow(ToolWindow::CursorWindow);
    EXPECT_EQ(s.cursor.cursorsOn, 0);
    EXPECT_EQ(s.screen.screenDirty, 1);  // the next tick redraws the screen without them
    EXPECT_FALSE(rig.host.actionChecked[static_cast<int>(UiAction::CursorMenuItem)]);
}

TEST(MeasurementWindow, AClickPutsTheCursorsOnTheMeasuredSamplesOpeningTheCursorWindow)
{
    WindowsRig rig;
    ProgramState& s = rig.s;
    rig.host.openWindow(ToolWindow::MeasurementWindow);
    EXPECT_EQ(s.layout.automesVisible, 1);
    drawScreen(s, rig.screen);
    rig.measurement.settle();
    // Fails the test here if the channel 1 period is empty, since the click below checks cursor
    // positions against these indices.
    ASSERT_GT(s.measure.ch1PeriodEnd, s.measure.ch1PeriodStart);
    EXPECT_FALSE(rig.host.isWindowOpen(ToolWindow::CursorWindow));

    // A click on channel 1's Frequency cell opens the closed cursor window through the host, so
    // the model's opened() runs before the cursors move to the period's end and start.
    rig.measurement.cellClicked(1, MeasureRow::Frequency);
    EXPECT_TRUE(rig.host.isWindowOpen(ToolWindow::CursorWindow));
    EXPECT_EQ(s.cursor.cursorsOn, 1);
    EXPECT_EQ(s.cursor.cursor1Pos, s.measure.ch1PeriodEnd);
    EXPECT_EQ(s.cursor.cursor2Pos, s.measure.ch1PeriodStart);
    EXPECT_EQ(s.screenMarks.screenOldCursor1, s.measure.ch1PeriodEnd);  // marks moved too

    rig.measurement.cellClicked(2, MeasureRow::VpPlus);
    EXPECT_EQ(s.cursor.cursor1Pos, s.measure.ch2MaxIndex);
    EXPECT_EQ(s.cursor.cursor2Pos, s.measure.ch2MinIndex);

    // The averages move nothing, and neither does a cell whose samples are not on the record.
    rig.measurement.cellClicked(1, MeasureRow::Vav);
    EXPECT_EQ(s.cursor.cursor1Pos, s.measure.ch2MaxIndex);
    // Closing the cursor window and clearing the events lets the empty event list below prove that
    // the Period click with a start of 0 neither moved anything nor opened a window.
    rig.host.closeWindow(ToolWindow::CursorWindow);
    rig.host.events.clear();
    s.measure.ch2PeriodStart = 0;
    rig.measurement.cellClicked(2, MeasureRow::Period);
    EXPECT_TRUE(rig.host.events.empty());
    EXPECT_FALSE(rig.host.isWindowOpen(ToolWindow::CursorWindow));

    // Closed by its close box: it does not come back at the next start.
    rig.host.closeWindow(ToolWindow::MeasurementWindow);
    EXPECT_EQ(s.layout.automesVisible, 0);
    EXPECT_TRUE(rig.saw("check AutomeasurementMenuItem: 0"));
}

TEST(XyView, ClosingItRestoresTheChannelsOnlyWhileXyIsOn)
{
    // Each case gives the XY state before closing, whether the channel panel gets a refresh, and
    // the channel switches expected after it.
    struct Case {
        const char* what;
        int xyMode;
        bool channelPanelRefreshed;
        int ch1On, ch2On;
    };
    for (const Case& c :
         {Case{"XY on", 1, true, 1, 0}, Case{"switched off elsewhere", 0, false, 0, 1}}) {
        SCOPED_TRACE(c.what);
        WindowsRig rig;
        ProgramState& s = rig.s;
        s.ddf.xyMode = static_cast<byte>(c.xyMode);
        s.ddf.savedCh1On = 1;
        s.ddf.savedCh2On = 0;
        s.ddf.ch1On = 0;  // what the channels show now
        s.ddf.ch2On = 1;
        // closed() is run on a model built just for the call; its returned Followup says which
        // panels need a refresh.
        const Followup f = XyWindowModel(s, rig.screen.views).closed();
        EXPECT_EQ(s.ddf.xyMode, 0);
        EXPECT_EQ(s.ddf.ch1On, c.ch1On);
        EXPECT_EQ(s.ddf.ch2On, c.ch2On);
        EXPECT_EQ(f.refresh.size(), c.channelPanelRefreshed ? 1u : 0u);
        EXPECT_FALSE(rig.screen.picture.ops().empty());  // the screen was redrawn
    }
}

// The first redraw since XY display was switched on brings its window up, open or not; later
// redraws open a closed one only.
TEST(XyView, TheFirstRedrawSinceXyWasSwitchedOnBringsTheWindowUp)
{
    WindowsRig rig;
    const XyWindowModel xy(rig.s, rig.screen.views);
    // The fourth row, XY on again after the third switched it off, brings up even an open window,
    // so switching XY off starts the first-redraw rule afresh.
    for (int i = 0;
         const auto& [xyMode, closedComesUp, openComesUp] :
         {std::tuple{1, true, true}, {1, true, false}, {0, false, false}, {1, true, true}}) {
        SCOPED_TRACE(i++);
        rig.s.ddf.xyMode = static_cast<byte>(xyMode);
        drawScreen(rig.s, rig.screen.views);
        EXPECT_EQ(xy.comesUp(false), closedComesUp);
        EXPECT_EQ(xy.comesUp(true), openComesUp);
    }
}

TEST(ZoomWindow, AReleasedBoxOpensAndDrawsItAndClosingStopsTheRedraws)
{
    WindowsRig rig;
    ProgramState& s = rig.s;
    // Two moves with the right button held drag a box from (900, 100) to (1100, 156); no zoom
    // window opens until a move with no button held releases it.
    screenMouseMoved(s, rig.screen.views, rig.host, kRightMouseButton, 900, 100);
    screenMouseMoved(s, rig.screen.views, rig.host, kRightMouseButton, 1100, 156);
    EXPECT_FALSE(rig.saw("open ZoomWindow"));
    const auto pointer = screenMouseMoved(s, rig.screen.views, rig.host, 0, 1100, 156);
    EXPECT_EQ(pointer, ScreenPointer::IBeam);
    EXPECT_EQ(rig.host.events, (std::vector<std::string>{"open ZoomWindow", "refresh ZoomWindow"}));
    EXPECT_EQ(s.zoom.zoomOpen, 1);

    // After the close, the recorded operations are forgotten, so an empty zoom picture after the
    // next redraw shows the redraws have stopped.
    ZoomWindowModel(s, rig.screen.views).closed();
    rig.screen.forgetAll();
    drawScreen(s, rig.screen);
    EXPECT_TRUE(rig.screen.zoom.ops().empty());
}
