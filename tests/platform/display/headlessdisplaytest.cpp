/*
 * Drives a display that has no screen: presented areas are recorded, and events come from a queue
 * that the test, another thread or a timer fills. By default ticks come by injection alone, which
 * keeps the order of events predictable; the real-time mode is tried separately. The tick
 * arithmetic is checked on its own grid object, with times passed in as numbers, so no clock is
 * involved.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "display/headlessdisplay.h"
#include "display/tickgrid.h"

namespace display_tests {

using display::Area;
using display::DisplayEvent;
using display::HeadlessDisplay;

TEST(HeadlessDisplay, RecordsTheUnionAndCountOfPresentedAreas) {
    HeadlessDisplay headless;
    ASSERT_TRUE(headless.create("UUIWin", 800, 480, 10, 20));
    EXPECT_EQ(headless.position(), (std::pair<int32_t, int32_t>{10, 20}));
    EXPECT_FALSE(headless.desktopSize().has_value());
    std::vector<uint32_t> frame(800 * 480);
    headless.present(Area{}, frame.data(), 800);  // nothing to show
    EXPECT_EQ(headless.presentCount(), 0);
    // Covers x 10 to 15 and y 10 to 15; the next covers x 100 to 101 and y 0 to 200. Together they
    // span x 10 to 101 and y 0 to 200, hence the width 91 and height 200 below.
    headless.present({10, 10, 5, 5}, frame.data(), 800);
    headless.present({100, 0, 1, 200}, frame.data(), 800);
    EXPECT_EQ(headless.presentCount(), 2);
    EXPECT_EQ(headless.presentedArea(), (Area{10, 0, 91, 200}));
    // The very pointer passed in comes back, so the caller's buffer has to outlive its use.
    EXPECT_EQ(headless.framePixels(), frame.data());
    headless.clearPresented();
    EXPECT_EQ(headless.presentCount(), 0);
    EXPECT_TRUE(headless.presentedArea().isEmpty());
}

TEST(HeadlessDisplay, InjectedEventsComeInOrderAndManualTicksOnlyFromTheTest) {
    HeadlessDisplay headless;
    // Starting the ticks brings none in this mode, so the poll right after finds nothing.
    headless.startTicks(50);
    EXPECT_FALSE(headless.poll().has_value());
    headless.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonDown, 3, 4));
    headless.injectTick();
    const auto first = headless.poll();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->kind, DisplayEvent::Kind::ButtonDown);
    EXPECT_EQ(first->x, 3);
    EXPECT_EQ(headless.wait().kind, DisplayEvent::Kind::Tick);
    EXPECT_FALSE(headless.poll().has_value());
}

TEST(HeadlessDisplay, WakeFromAnotherThreadEndsAWait) {
    HeadlessDisplay headless;
    // The wake may come before or during the wait; it has to end the wait in both cases.
    std::thread waker([&] { headless.wake(); });
    EXPECT_EQ(headless.wait().kind, DisplayEvent::Kind::Wake);
    waker.join();
}

TEST(HeadlessDisplay, RealTimeTicksComeWhileOneIsWanted) {
    HeadlessDisplay headless(HeadlessDisplay::Ticks::RealTime);
    headless.startTicks(1);
    headless.wantTick(2);
    const DisplayEvent tick = headless.wait();
    EXPECT_EQ(tick.kind, DisplayEvent::Kind::Tick);
    // At least the two periods wanted; a late wake-up of this thread may add more.
    EXPECT_GE(tick.repeat, 2);
    // With no tick wanted, the wait below can end by the wake alone.
    headless.wantTick(0);
    std::thread waker([&] { headless.wake(); });
    EXPECT_EQ(headless.wait().kind, DisplayEvent::Kind::Wake);
    waker.join();
}

// Times in microseconds on a grid of 50 ms.
TEST(TickGrid, CountsThePeriodsWaitedAndOneForABusySpell) {
    display::TickGrid grid;
    EXPECT_FALSE(grid.dueUs().has_value());
    EXPECT_EQ(grid.take(1000000, true), 0u);  // not started
    grid.start(50, 0);
    EXPECT_FALSE(grid.dueUs().has_value());
    EXPECT_EQ(grid.take(120000, true), 0u);  // two points passed, none wanted
    grid.want(3);
    ASSERT_TRUE(grid.dueUs().has_value());
    EXPECT_EQ(*grid.dueUs(), 250000u);  // the third point after 100 ms
    // No wanted point is reached yet, and this early call leaves the due time as it was.
    EXPECT_EQ(grid.take(149999, true), 0u);
    // From 100 ms to 250 ms are three periods of 50 ms, all counted because the time was spent
    // waiting.
    EXPECT_EQ(grid.take(250000, true), 3u);
    EXPECT_EQ(grid.take(260000, true), 0u);
    // The points at 300, 350 and 400 ms have passed, but a busy spell counts as one. The grid goes
    // on from 400 ms, and with three still wanted the next due time is 400 + 150 = 550 ms.
    EXPECT_EQ(grid.take(420000, false), 1u);  // three points while busy
    EXPECT_EQ(*grid.dueUs(), 550000u);
    // Wanting fewer moves the due time forward to 450 ms, so the take at 460 ms counts one.
    grid.want(1);
    EXPECT_EQ(grid.take(460000, true), 1u);
}

TEST(HeadlessDisplay, KeepsCursorAndMouseCapture) {
    HeadlessDisplay headless;
    headless.setCursor(display::Cursor::Hand);
    headless.captureMouse(true);
    EXPECT_EQ(headless.cursor(), display::Cursor::Hand);
    EXPECT_TRUE(headless.mouseCaptured());
}

}  // namespace display_tests
