// A window the user opens, after another window of the work area was used, comes up where the
// user sees it: a real click at the middle of its title bar reaches it and makes it the active
// window. The windows of the work area are no windows of the X server, so only where the click
// lands tells which one is in front.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "EventWait.h"
#include "ProgramRig.h"
#include "XDisplay.h"

namespace ql::gui {
namespace {

// A point of the frame's title bar, clear of its icon and buttons: the middle of the part that
// lies over the window used before, where it would show behind that one.
QPoint titlePoint(const QMdiSubWindow& frame, const QWidget& used)
{
    const int bar = frame.widget()->y();  // the title bar and the border above it
    const QPoint left = frame.mapToGlobal(QPoint(bar, bar / 2));
    const int right = left.x() + frame.width() - 5 * bar;
    const int usedLeft = used.mapToGlobal(QPoint()).x(), usedRight = usedLeft + used.width() - 1;
    if (usedLeft > right || usedRight < left.x()) return {(left.x() + right) / 2, left.y()};
    return {(std::max(left.x(), usedLeft) + std::min(right, usedRight)) / 2, left.y()};
}

QPoint middleOf(const QWidget& widget)
{
    return widget.mapToGlobal(widget.rect().center());
}

struct FrontRow {
    const char* what;
    std::function<void(ProgramRig&, Hand&)> does;  // what the user does, the opening last
    std::vector<ToolWindow> inFront;               // the windows opened, the top one first
};

void clickSignalWindow(ProgramRig& rig, Hand& hand)
{
    hand.click(middleOf(rig.screenWindow()));
}

// XY display switched by its box in the channels panel. Switched off, it leaves its window open.
void clickXyBox(ProgramRig& rig, Hand& hand, bool on)
{
    const auto* box = rig.window.findChild<QAbstractButton*>(QStringLiteral("xyBox"));
    ASSERT_NE(box, nullptr);
    hand.click(middleOf(*box));
    EXPECT_TRUE(settled(
        [&] {
            return rig.state.ddf.xyMode == on && (!on || rig.host.isWindowOpen(ToolWindow::XyView));
        },
        100));
}

void print(ProgramRig& rig, Hand&)
{
    named(rig.window, "printItem").trigger();
}

const FrontRow kFrontRows[] = {
    {"Data > Print after a click into the Signal window",
     [](ProgramRig& rig, Hand& hand) {
         clickSignalWindow(rig, hand);
         print(rig, hand);
     },
     {ToolWindow::PrinterSettings, ToolWindow::PrintPreview}},
    {"Data > Print again, its windows open behind the Signal window",
     [](ProgramRig& rig, Hand& hand) {
         print(rig, hand);
         clickSignalWindow(rig, hand);
         print(rig, hand);
     },
     {ToolWindow::PrinterSettings, ToolWindow::PrintPreview}},
    {"XY ticked again after the Signal window was used",
     [](ProgramRig& rig, Hand& hand) {
         clickXyBox(rig, hand, true);
         clickSignalWindow(rig, hand);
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
            EXPECT_TRUE(
                settled([&] { return rig.window.mdiArea().activeSubWindow() == frame; }, 100))
                << "the click went to "
                << (rig.window.mdiArea().activeSubWindow()
                        ? rig.window.mdiArea().activeSubWindow()->objectName().toStdString()
                        : "no window");
        }
    }
}

}  // namespace
}  // namespace ql::gui
