// The program's lists under a real pointer, where the list opens pushed against an edge of the
// screen, so that the entry under the pointer is not the one chosen: a click on an entry picks
// it, a click on the closed list only opens it and Set sends the entry picked; a press on the
// list, a drag onto an entry and a release there picks that entry.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QTest>

#include "EventWait.h"
#include "ProgramRig.h"
#include "XDisplay.h"
#include "scopesim/MainBlock.h"

namespace ql::gui {
namespace {

struct EdgeRow {
    const char* list;
    ToolWindow panel;
    bool topEdge;  // the list opens pushed against the top edge, else against the bottom
    int picked;    // the entry picked by a click
    int dragged;   // the entry a drag picks
    byte DdfSettings::*step;
    scopesim::MainField sent;
};

const EdgeRow kEdgeRows[] = {
    {"ch1VoltsList", ToolWindow::ChannelPanel, true, 5, 1, &DdfSettings::ch1VoltsIndex,
     scopesim::MainField::Ch1VoltsIndex},  // .500, then .020
    {"timebaseAList", ToolWindow::TimebasePanel, false, 3, 8, &DdfSettings::tbAIndex,
     scopesim::MainField::TbAIndex},  // 200 ns, then 10 µs
};

QPoint centreOf(QComboBox* list, int entry)
{
    QAbstractItemView* view = list->view();
    return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(entry, 0)).center());
}

TEST(ListsOnAnXDisplay, AClickOnAClosedListOpensItAndAPickIsWhatSetSends)
{
    ProgramRig rig;
    ASSERT_TRUE(startedAndRead(rig));
    Hand hand;
    for (const EdgeRow& row : kEdgeRows) {
        SCOPED_TRACE(row.list);
        rig.host.openWindow(row.panel);
        auto* list = rig.window.findChild<QComboBox*>(QString::fromUtf8(row.list));
        ASSERT_NE(list, nullptr);
        // The panel moved in the work area so that the list lies at its top or its bottom.
        QMdiArea& area = rig.window.mdiArea();
        QMdiSubWindow* frame = &rig.frameOf(row.panel);
        area.setActiveSubWindow(frame);
        const QRect box(list->mapTo(area.viewport(), QPoint()), list->size());
        const int room = area.viewport()->height();
        frame->move(frame->pos() +
                    QPoint(0, row.topEdge ? 2 - box.top() : room - 2 - box.bottom()));
        QApplication::processEvents();
        const QPoint onBox = list->mapToGlobal(list->rect().center());
        QWidget* popup = list->view()->window();
        const auto open = [&] { return popup->isVisible(); };
        const auto step = [&] { return rig.state.ddf.*row.step; };

        hand.click(onBox);
        ASSERT_TRUE(settled(open));
        hand.click(centreOf(list, row.picked));
        EXPECT_TRUE(settled([&] { return !open(); }));
        EXPECT_EQ(list->currentIndex(), row.picked);
        const byte picked = step();

        // Pushed against the edge, the list opens with another entry under the pointer.
        hand.moveTo(onBox + QPoint(0, list->height() * 3));
        hand.click(onBox);
        EXPECT_TRUE(settled(open)) << "the list closed";
        const QRect screen = list->screen()->geometry();
        EXPECT_EQ(row.topEdge ? popup->geometry().top() : popup->geometry().bottom(),
                  row.topEdge ? screen.top() : screen.bottom());
        const QAbstractItemView* view = list->view();
        EXPECT_NE(view->indexAt(view->viewport()->mapFromGlobal(onBox)).row(), row.picked);
        EXPECT_EQ(list->currentIndex(), row.picked);
        EXPECT_EQ(step(), picked);
        const QPoint dragTo = centreOf(list, row.dragged);
        hand.key(QStringLiteral("Escape"));
        EXPECT_TRUE(settled([&] { return !open(); }));
        named(rig.window, "setButton").trigger();
        EXPECT_EQ(rig.sim.instrument().mainBlock().get(row.sent), picked);

        hand.drag(onBox, dragTo);
        EXPECT_TRUE(settled([&] { return !open(); }));
        EXPECT_EQ(list->currentIndex(), row.dragged);
    }
}

}  // namespace
}  // namespace ql::gui
