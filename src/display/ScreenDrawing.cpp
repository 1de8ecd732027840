/*
 * Redraws the screen window, the XY view, the zoom window and the windows chained to the screen,
 * all from ProgramState. drawScreen refuses to start while a redraw is running (screenBusy or
 * views.redrawing) and holds a RedrawScope, so both flags are clear again on any exit. It draws
 * the screen window unless that window is minimised, then XY, then each chain link whose window is
 * active, and the zoom last. The screen window's drawing clears its three surfaces and settles the
 * scroll bar into a visible window. It then draws the graticule, the traces with their zero marks,
 * the trigger mark, the status line and the cursor values, and records the geometry it used so
 * later marks line up with the picture.
 */
#include "ScreenDrawing.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ScreenCursors.h"
#include "StatusLine.h"
#include "TraceDrawing.h"
#include "TriggerMark.h"
#include "VisibleExtremes.h"
#include "XyDrawing.h"
#include "ZoomDrawing.h"
#include "draw/Surface.h"
#include "state/Numeric.h"
#include "state/Scaling.h"

namespace ql {

namespace {

// The zero-mark strip's x scale runs from -30 to 0, and each mark ends at -5, leaving a gap before
// the screen's edge.
constexpr int kZeroMarkStripLeft = -30;
constexpr int kZeroMarkEnd = -5;
constexpr int kFineGridStep = 20;
// The status font shrinks in 0.25 pt steps and stops at 6 pt.
constexpr double kSmallestStatusPoints = 6.0;
constexpr double kStatusPointsStep = 0.25;

// Holds the redraw flag while drawScreen runs and leaves ScreenBusy clear whatever happens.
class RedrawScope {
public:
    RedrawScope(ProgramState& s, DisplayViews& views) : s_(s), views_(views)
    {
        views_.redrawing = true;
    }
    ~RedrawScope()
    {
        views_.redrawing = false;
        // The destructor also runs on an early return or an exception, so a failed redraw never
        // leaves every later redraw refused.
        s_.screen.screenBusy = 0;
    }
    RedrawScope(const RedrawScope&) = delete;
    RedrawScope& operator=(const RedrawScope&) = delete;

private:
    ProgramState& s_;
    DisplayViews& views_;
};

// Settles the scroll bar for the view and returns the visible window.
VisibleWindow settleScroll(ProgramState& s, ScreenView& view)
{
    ScreenState& screen = s.screen;
    // When magnified, the bar only picks the visible window and a pending resync centres it once.
    // Unmagnified, the bar is the horizontal position itself: a resync copies the position to the
    // bar, otherwise the bar's value is written back to the position.
    if (s.ddf.xMag10 == 1) {
        if (screen.scrollResyncPending == 1) {
            screen.scrollValue = kMagnifiedCentreScroll;
            screen.scrollResyncPending = 0;
        }
        view.scrollMaximum = kMagnifiedScrollMax;
        screen.scrollValue =
            static_cast<std::int16_t>(std::clamp<int>(screen.scrollValue, 0, kMagnifiedScrollMax));
        return visibleWindow(s.ddf, screen.scrollValue);
    }
    if (screen.scrollResyncPending == 1) {
        screen.scrollValue = s.ddf.horPosition;
        screen.scrollResyncPending = 0;
    }
    // The range is narrowed before the position is taken from the bar, so a value left by the
    // magnified view (up to 1800) never becomes a horizontal position the instrument cannot take.
    view.scrollMaximum = kHorPositionMax;
    screen.scrollValue =
        static_cast<std::int16_t>(std::clamp<int>(screen.scrollValue, 0, kHorPositionMax));
    s.ddf.horPosition = screen.scrollValue;
    return VisibleWindow{};
}

void drawFineGrid(Surface& picture, const VisibleWindow& window)
{
    picture.setDrawWidth(1);
    // The lines start from 0, so they stay on the 20-step grid whatever the window's start; with a
    // first visible step of 130, lines fall at 140, 160 and onward.
    for (int x = 0; x <= window.last; x += kFineGridStep)
        if (x >= window.first)
            picture.line(x, kScreenBottom, x, kScreenTop, qbColor(kFineGridColor));
}

void drawGraticule(Surface& p)
{
    const Rgb grey = qbColor(kGraticuleColor);
    p.setDrawWidth(1);
    for (int y : {103, 78, 53, 28, 153, 178, 203, 228}) p.line(0, y, kScreenSteps, y, grey);
    for (int x : {0, 200, 400, 600, 800}) p.line(x, kScreenBottom, x, kScreenTop, grey);
    p.setDrawWidth(2);
    p.line(1000, kScreenBottom, 1000, kScreenTop, grey);
    p.line(0, kScreenCentre, kScreenSteps, kScreenCentre, grey);
    p.setDrawWidth(1);
    // The right half's lines run over the whole code range; the view cuts them.
    for (int x : {1200, 1400, 1600, 1800, 2000}) p.line(x, 0, x, 255, grey);
    p.setDrawWidth(2);
    p.line(0, kScreenBottom, 0, kScreenTop, grey);
    p.line(kScreenSteps, kScreenBottom, kScreenSteps, kScreenTop, grey);
    p.line(0, kScreenTop, kScreenSteps, kScreenTop, grey);
    p.line(0, kScreenBottom, kScreenSteps, kScreenBottom, grey);
    p.setDrawWidth(1);
}

void drawZeroMark(Surface& strip, CursorTrace trace, int zeroOffset)
{
    strip.setDrawWidth(1);
    // The stored offset is relative to kZeroCodeBase; adding the base gives the sample code at
    // which the mark is drawn.
    const int code = zeroOffset + kZeroCodeBase;
    strip.line(kZeroMarkStripLeft, code, kZeroMarkEnd, code, qbColor(traceColor(trace)));
}

// A narrow screen window shows the whole status line: its font shrinks to the strip's width,
// not below 6 pt.
void fitStatusFont(Surface& status, const std::string& line)
{
    const double room = status.device().size().width;
    if (room <= 0) return;
    double points = status.font().points;
    // If the line still does not fit at 6 pt, it is printed at 6 pt anyway; a strip of no width
    // (no device) leaves the font alone.
    while (points > kSmallestStatusPoints && status.textWidth(line) > room) {
        points = std::max(kSmallestStatusPoints, points - kStatusPointsStep);
        status.setFontSize(points);
    }
}

// The screen window's part of the redraw.
void drawScreenWindow(ProgramState& s, DisplayViews& views)
{
    ScreenView& view = views.screen;
    MeasurePoints& m = s.measure;
    // Each extreme starts at the wrong end of the 0..255 code range, so any sample found replaces
    // it.
    m.ch1Max = 0;
    m.ch1Min = 255;
    m.ch2Max = 0;
    m.ch2Min = 255;
    s.screen.screenBusy = 1;

    view.analogModeLabelVisible = s.ddf.digitalMode != 1;
    view.guideTextVisible = s.screen.noDataYet != 0;
    view.caption = kScreenCaption + s.stamp.waveTime.str() + s.stamp.waveDate.str();

    // Where the screen does not fix a background it is white, so not-XOR marks show their
    // nominal colours.
    Surface picture(deviceOrNone(view.picture));
    Surface strip(deviceOrNone(view.zeroMarkStrip));
    Surface status(deviceOrNone(view.statusStrip));
    for (Surface* surface : {&picture, &strip, &status}) {
        surface->setBackColor(kWhite);
        surface->setDrawMode(DrawMode::CopyPen);
        surface->cls();
    }

    // This must come before traceOriginX, because unmagnified it writes the bar's value into
    // horPosition.
    const VisibleWindow window = settleScroll(s, view);
    const int originX = traceOriginX(s.ddf.horPosition);
    view.shownWindow = window;
    view.shownOriginX = originX;
    view.markHalfWidth = markHalfWidth(s.ddf);
    picture.scale(window.first, kScreenTop, window.last, kScreenBottom);
    if (s.ddf.xMag10 == 1) drawFineGrid(picture, window);
    strip.scale(kZeroMarkStripLeft, kScreenTop, 0, kScreenBottom);
    drawGraticule(picture);

    // The time base B window is recomputed only while it is on; otherwise the last stored range is
    // left as it was.
    if (s.tbB.tbBWindowOn == 1) {
        const TimebaseBRange range = timebaseBWindowRange(s);
        s.tbB.tbBWinFirst = range.first;
        s.tbB.tbBWinLast = range.last;
    }

    storeVisibleExtremes(m, findVisibleExtremes(s, s.screen.scrollValue));
    for (CursorTrace trace :
         {CursorTrace::Ch1, CursorTrace::Ch2, CursorTrace::Ref1, CursorTrace::Ref2}) {
        if (!traceDrawn(s, trace)) continue;
        drawTrace(picture, s, trace, originX, window.first, window.last);
        if (trace == CursorTrace::Ch1) drawZeroMark(strip, trace, s.preamble.ch1ZeroOffset);
        if (trace == CursorTrace::Ch2) drawZeroMark(strip, trace, s.preamble.ch2ZeroOffset);
    }

    const TrigMark mark = calcTriggerMark(s);
    // The mark is drawn only for a sample in 0..kLastShownSample with a mark height of at least 1.
    // Its x is clamped into the visible window, so a trigger scrolled out of view is shown at the
    // nearer edge.
    const int triggerSample = s.preamble.wfmTrigPos + 1;
    if (triggerSample >= 0 && triggerSample <= kLastShownSample && mark.trigMarkY >= 1) {
        const int x = std::clamp(originX + triggerSample, window.first, window.last);
        drawTriggerMark(picture, x, mark.trigMarkY, mark.trigMarkOnTrace != 0, view.markHalfWidth);
    }

    const std::string statusLine = buildStatusLine(s, StatusLineTarget::Screen);
    fitStatusFont(status, statusLine);
    status.print(statusLine, LineEnd::Stay);

    s.screenMarks.screenCursorsDrawn = 0;  // the cleared picture holds no cursor marks
    if (s.cursor.cursorsOn == 1)
        showCursorValues(s, views);  // reports the screen updated itself
    else
        notifyUpdated(view.updated);
}

}  // namespace

// The window starts at the trigger sample plus half the delay position. Its width is the B/A
// time-per-division ratio over ten divisions, so a B ten times faster than A spans one division's
// samples. A missing table entry gives width 0, so last equals first. Both ends are rounded and
// clamped to the int16 range.
TimebaseBRange timebaseBWindowRange(const ProgramState& s)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int16_t>::max();
    const DdfSettings& d = s.ddf;
    const double start =
        traceOriginX(d.horPosition) + s.preamble.wfmTrigPos + 1 + d.delayPosition / 2.0;
    const auto first = static_cast<std::int16_t>(roundClamp(start, lo, hi));
    double width = 0.0;
    const auto perDivA = timePerDivEntry(s.tables, d.tbAIndex);
    const auto perDivB = timePerDivEntry(s.tables, d.tbBIndex);
    if (perDivA && perDivB) width = *perDivB * 10 / *perDivA * kSamplesPerDivision;
    const auto last = static_cast<std::int16_t>(roundClamp(first + width, lo, hi));
    return TimebaseBRange{first, last};
}

void drawScreen(ProgramState& s, DisplayViews& views)
{
    if (s.screen.screenBusy == 1 || views.redrawing) return;
    RedrawScope scope(s, views);

    if (views.screen.state != WindowState::Minimised) drawScreenWindow(s, views);
    // switchedOn is true only at the first redraw after XY turns on, because wasOn still holds the
    // previous redraw's value here.
    views.xy.switchedOn = s.ddf.xyMode == 1 && !views.xy.wasOn;
    views.xy.wasOn = s.ddf.xyMode == 1;
    if (s.ddf.xyMode == 1) drawXy(s, views.xy);

    if (s.layout.automesVisible == 1) views.chain.run(RedrawLink::AutoMeasure, s);
    if (s.fft.fftActive == 1) views.chain.run(RedrawLink::Fft, s);
    if (s.harm.obwActive == 1) views.chain.run(RedrawLink::Harmonics, s);
    if (s.print.printPreviewOpen == 1) views.chain.run(RedrawLink::PrintPreview, s);
    // The busy flag is cleared before the zoom window is drawn, ahead of RedrawScope clearing it
    // again on exit.
    s.screen.screenBusy = 0;
    if (s.zoom.zoomOpen == 1) drawZoom(s, views.zoom);
}

void redrawForWindowEvent(ProgramState& s, DisplayViews& views)
{
    // A minimised screen window skips the whole redraw here, whereas drawScreen alone would still
    // draw XY, the chain and the zoom.
    if (s.screen.screenBusy == 1 || views.screen.state == WindowState::Minimised) return;
    drawScreen(s, views);
}

}  // namespace ql
