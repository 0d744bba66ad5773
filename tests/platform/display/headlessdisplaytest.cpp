#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "display/headlessdisplay.h"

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
    headless.present({10, 10, 5, 5}, frame.data(), 800);
    headless.present({100, 0, 1, 200}, frame.data(), 800);
    EXPECT_EQ(headless.presentCount(), 2);
    EXPECT_EQ(headless.presentedArea(), (Area{10, 0, 91, 200}));
    EXPECT_EQ(headless.framePixels(), frame.data());
    headless.clearPresented();
    EXPECT_EQ(headless.presentCount(), 0);
    EXPECT_TRUE(headless.presentedArea().isEmpty());
}

TEST(HeadlessDisplay, InjectedEventsComeInOrderAndManualTicksOnlyFromTheTest) {
    HeadlessDisplay headless;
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
    std::thread waker([&] { headless.wake(); });
    EXPECT_EQ(headless.wait().kind, DisplayEvent::Kind::Wake);
    waker.join();
}

TEST(HeadlessDisplay, RealTimeTicksComeFromTheDeadline) {
    HeadlessDisplay headless(HeadlessDisplay::Ticks::RealTime);
    headless.startTicks(1);
    EXPECT_EQ(headless.wait().kind, DisplayEvent::Kind::Tick);
    EXPECT_EQ(headless.wait().kind, DisplayEvent::Kind::Tick);
}

TEST(HeadlessDisplay, KeepsCursorAndMouseCapture) {
    HeadlessDisplay headless;
    headless.setCursor(display::Cursor::Hand);
    headless.captureMouse(true);
    EXPECT_EQ(headless.cursor(), display::Cursor::Hand);
    EXPECT_TRUE(headless.mouseCaptured());
}

}  // namespace display_tests
