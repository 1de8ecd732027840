// A window the user opens after using another window of the work area comes up in front: a real
// click on its title bar, where it lies over the window used before, reaches it and makes it the
// active window. The windows of the work area are no windows of the X server, so only where the
// click lands tells which one is in front.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <functional>
#include <vector>

#include "EventWait.h"
#include "ProgramRig.h"
#include "XDisplay.h"

namespace ql::gui {
namespace {

// The middle of the part of the frame's title bar (its icon and buttons left out) that lies
// over `used`, or of the whole bar when none does.
QPoint titlePoint(const QMdiSubWindow& frame, const QWidget& used)
{
    const int bar = frame.widget()->y();  // the title bar and the border above it
    const QPoint left = frame.mapToGlobal(QPoint(bar, bar / 2));
    const int right = left.x() + frame.width() - 5 * bar;
    const int usedLeft = used.mapToGlobal(QPoint()).x(), usedRight = usedLeft + used.width() - 1;
    if (usedLeft > right || usedRight < left.x()) return {(left.x() + right) / 2, left.y()};
    return {(std::max(left.x(), usedLeft) + std::min(right, usedRight)) / 2, left.y()};
}

void click(Hand& hand, const QWidget& widget)
{
    hand.click(widget.mapToGlobal(widget.rect().center()));
}

void print(ProgramRig& rig)
{
    named(rig.window, "printItem").trigger();
}

// XY display switched by its box in the channels panel; switched off, it leaves its window open.
void clickXyBox(ProgramRig& rig, Hand& hand, bool on)
{
    click(hand, *rig.window.findChild<QAbstractButton*>(QStringLiteral("xyBox")));
    EXPECT_TRUE(settled(
        [&] { return rig.state.ddf.xyMode == on && rig.host.isWindowOpen(ToolWindow::XyView); },
        100));
}

struct FrontRow {
    const char* what;
    std::function<void(ProgramRig&, Hand&)> does;  // what the user does, the opening last
    std::vector<ToolWindow> inFront;               // the windows opened, the top one first
};

const FrontRow kFrontRows[] = {
    {"Data > Print after a click into the Signal window",
     [](ProgramRig& rig, Hand& hand) {
         click(hand, rig.screenWindow());
         print(rig);
     },
     {ToolWindow::PrinterSettings, ToolWindow::PrintPreview}},
    {"Data > Print again, its windows open behind the Signal window",
     [](ProgramRig& rig, Hand& hand) {
         print(rig);
         click(hand, rig.screenWindow());
         print(rig);
     },
     {ToolWindow::PrinterSettings, ToolWindow::PrintPreview}},
    {"XY ticked again after the Signal window was used",
     [](ProgramRig& rig, Hand& hand) {
         clickXyBox(rig, hand, true);
         click(hand, rig.screenWindow());
         clickXyBox(rig, hand, false);
         clickXyBox(rig, hand, true);
     },
     {ToolWindow::XyView}},
};

TEST(WindowsOnAnXDisplay, AWindowTheUserOpensComesUpInFront)
{
    for (const FrontRow& row : kFrontRows) {
        SCOPED_TRACE(row.what);
        ProgramRig rig;
        rig.startUp();
        named(rig.window, "readButton").trigger();
        ASSERT_TRUE(waitUntil([&] { return rig.window.isActiveWindow(); }));
        Hand hand;
        row.does(rig, hand);
        for (ToolWindow window : row.inFront) {
            SCOPED_TRACE(toolWindowName(window).data());
            ASSERT_TRUE(settled([&] { return rig.host.isWindowOpen(window); }, 100));
            auto* frame =
                qobject_cast<QMdiSubWindow*>(rig.window.windows().find(window)->areaFrame());
            hand.click(titlePoint(*frame, rig.screenFrame()));
            const QMdiArea& area = rig.window.mdiArea();
            EXPECT_TRUE(settled([&] { return area.activeSubWindow() == frame; }, 100))
                << "the click went to "
                << (area.activeSubWindow() ? area.activeSubWindow()->objectName().toStdString()
                                           : "no window");
        }
    }
}

}  // namespace
}  // namespace ql::gui
