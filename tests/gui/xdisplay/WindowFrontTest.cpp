// A window the user opens after using another window of the work area comes up in front: a real
// click on its title bar, where it lies over the Signal window, reaches it and makes it the
// active window. The windows of the work area are no windows of the X server, so only where the
// click lands tells which one is in front.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <algorithm>
#include <functional>
#include <vector>

#include "ProgramRig.h"
#include "XDisplay.h"

namespace ql::gui {
namespace {

// The middle of the part of the frame's title bar (its icon and buttons left out) over `under`,
// or of the whole bar when none is.
QPoint titleOver(const QMdiSubWindow& frame, const QWidget& under)
{
    const int bar = frame.widget()->y();  // the title bar and the border above it
    const QPoint left = frame.mapToGlobal(QPoint(bar, bar / 2));
    const int right = left.x() + frame.width() - 5 * bar;
    const int underLeft = under.mapToGlobal(QPoint()).x();
    int from = std::max(left.x(), underLeft), to = std::min(right, underLeft + under.width() - 1);
    if (from > to) from = left.x(), to = right;
    return {(from + to) / 2, left.y()};
}

void click(Hand& hand, const QWidget& widget)
{
    hand.click(widget.mapToGlobal(widget.rect().center()));
}

// Its box in the channels panel switches XY display; switched off, it leaves the window open.
void tickXy(ProgramRig& rig, Hand& hand, bool on)
{
    click(hand, *rig.window.findChild<QAbstractButton*>(QStringLiteral("xyBox")));
    EXPECT_TRUE(settled([&] { return rig.state.ddf.xyMode == on; }, 100));
}

struct FrontRow {
    const char* what;
    std::function<void(ProgramRig&, Hand&)> does;  // what the user does, the opening last
    std::vector<ToolWindow> inFront;               // the windows opened, the top one first
};

TEST(WindowsOnAnXDisplay, AWindowTheUserOpensComesUpInFront)
{
    const FrontRow rows[] = {
        {"Data > Print after a click into the Signal window",
         [](ProgramRig& rig, Hand& hand) {
             click(hand, rig.screenWindow());
             named(rig.window, "printItem").trigger();
         },
         {ToolWindow::PrinterSettings, ToolWindow::PrintPreview}},
        {"XY ticked again after the Signal window was used",
         [](ProgramRig& rig, Hand& hand) {
             tickXy(rig, hand, true);
             click(hand, rig.screenWindow());
             tickXy(rig, hand, false);
             tickXy(rig, hand, true);
         },
         {ToolWindow::XyView}},
    };
    for (const FrontRow& row : rows) {
        SCOPED_TRACE(row.what);
        ProgramRig rig;
        ASSERT_TRUE(startedAndRead(rig));
        Hand hand;
        row.does(rig, hand);
        for (ToolWindow window : row.inFront) {
            SCOPED_TRACE(toolWindowName(window).data());
            ASSERT_TRUE(settled([&] { return rig.host.isWindowOpen(window); }, 100));
            hand.click(titleOver(rig.frameOf(window), rig.screenFrame()));
            const QMdiArea& area = rig.window.mdiArea();
            EXPECT_TRUE(
                settled([&] { return area.activeSubWindow() == &rig.frameOf(window); }, 100))
                << "the click went to "
                << (area.activeSubWindow() ? area.activeSubWindow()->objectName().toStdString()
                                           : "none");
        }
    }
}

}  // namespace
}  // namespace ql::gui
