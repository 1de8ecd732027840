#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/KeyboardPlaces.h"
#include "app/WindowCycle.h"

using namespace ql;

// Ctrl+Tab walks the open windows in one fixed order, whichever was used before: the screen
// window, the View menu's windows in the menu's order, then the others; the last is followed by
// the first.
TEST(WindowCycle, StepsThroughTheOpenWindowsInOneFixedOrder)
{
    using W = ToolWindow;
    const std::vector<W> open = {W::CursorWindow, W::FftWindow,     W::MeasurementWindow,
                                 W::StoragePanel, W::ScreenWindow,  W::TriggerPanel,
                                 W::ChannelPanel, W::TimebasePanel, W::IntensityPanel};
    const W forward[] = {W::ScreenWindow, W::ChannelPanel,   W::TimebasePanel, W::TriggerPanel,
                         W::StoragePanel, W::IntensityPanel, W::CursorWindow,  W::MeasurementWindow,
                         W::FftWindow,    W::ScreenWindow};
    std::optional<W> at;  // from the toolbar, with no window active
    for (W expected : forward) EXPECT_EQ(at = windowAfter(open, at, false), expected);
    EXPECT_EQ(windowAfter(open, W::ScreenWindow, true), W::FftWindow);
    EXPECT_EQ(windowAfter(open, W::ZoomWindow, false), W::ScreenWindow);  // closed meanwhile
    EXPECT_EQ(windowAfter({}, std::nullopt, true), std::nullopt);
}

// Where the keys go as a window closes: to a modal dialog left open, else back where they were
// before the closing window took them when that is open, else on along the walk; a window that
// does not have them moves nothing.
TEST(KeyboardPlaces, AClosingWindowHandsTheKeysBackByOneRule)
{
    using W = ToolWindow;
    using enum KeysAfterClose::To;
    KeyboardPlaces keys;
    for (KeyPlace p : {KeyPlace{}, KeyPlace{W::ChannelPanel}, KeyPlace{W::AboutWindow}})
        keys.keysTaken(p);
    const std::vector<W> all = {W::ScreenWindow, W::ChannelPanel, W::TimebasePanel, W::AboutWindow};
    const std::vector<W> noChannels = {W::ScreenWindow, W::TimebasePanel, W::AboutWindow};
    const std::vector<W> aboutAlone = {W::AboutWindow};
    EXPECT_EQ(keys.afterClose(W::AboutWindow, all, false),
              (KeysAfterClose{Place, W::ChannelPanel}));
    EXPECT_EQ(keys.afterClose(W::AboutWindow, noChannels, false),
              (KeysAfterClose{Place, W::ScreenWindow}));  // after the last, the first
    EXPECT_EQ(keys.afterClose(W::AboutWindow, aboutAlone, false), (KeysAfterClose{Place, {}}));
    EXPECT_EQ(keys.afterClose(W::TimebasePanel, all, false), (KeysAfterClose{Stay, {}}));
    EXPECT_EQ(keys.afterClose(W::TimebasePanel, all, true), (KeysAfterClose{ModalDialog, {}}));
    EXPECT_EQ(keys.afterBox(false), (KeysAfterClose{Place, W::AboutWindow}));
    keys.keysTaken(W::ChannelPanel);  // from About, which takes them back
    EXPECT_EQ(keys.afterClose(W::ChannelPanel, all, false),
              (KeysAfterClose{Place, W::AboutWindow}));
    keys.keysTaken(std::nullopt);
    keys.keysTaken(W::ChannelPanel);
    EXPECT_EQ(keys.afterClose(W::ChannelPanel, all, false), (KeysAfterClose{Place, {}}));
}
