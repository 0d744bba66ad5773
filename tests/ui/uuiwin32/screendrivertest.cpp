#include <gtest/gtest.h>

#include "display/headlessdisplay.h"
#include "peg/pegrecords.h"
#include "uuiwin32/cpegwinscreen.h"

namespace uuiwin32_tests {

// The end of a drawing pass shows the invalid rectangle, cut to the screen, in the window.
TEST(PegWinScreenTest, APassPresentsItsInvalidAreaCutToTheScreen) {
    display::HeadlessDisplay window;
    window.create("screen", 40, 30, 0, 0);
    UUIWin32::CPegWinScreen32Bit screen(peg::PegRectangle::sized(0, 0, 40, 30), window);
    EXPECT_EQ(screen.bitsPerPixel(), 32);

    screen.beginDraw(nullptr);
    screen.endDraw();
    EXPECT_EQ(window.presentCount(), 0) << "a pass that invalidates nothing presents nothing";

    screen.invalidate(peg::PegRectangle::of(30, 20, 60, 50));
    screen.beginDraw(nullptr);
    screen.rectangle(nullptr, peg::PegRectangle::of(0, 0, 39, 29), {0xFF0000, 0xFF0000, peg::kFillPlain}, 0);
    screen.endDraw();
    EXPECT_EQ(window.presentCount(), 1);
    EXPECT_EQ(window.presentedArea(), (display::Area{30, 20, 10, 10}));
    EXPECT_EQ(window.framePixels()[29 * 40 + 39] & 0xFFFFFF, 0xFF0000u) << "the bottom right pixel is shown";
}

// Other depths and a dimmed screen present what the screen shows, not the drawing buffer.
TEST(PegWinScreenTest, TheEightBitDriverAndTheIntensityShowThePictureAsItLeavesTheKit) {
    display::HeadlessDisplay window;
    window.create("screen", 8, 8, 0, 0);
    UUIWin32::CPegWinScreen8Bit screen(peg::PegRectangle::sized(0, 0, 8, 8), window);
    EXPECT_EQ(screen.bitsPerPixel(), 8);
    screen.setIntensity(50);
    window.clearPresented();
    screen.invalidate(screen.screenRect());
    screen.beginDraw(nullptr);
    screen.rectangle(nullptr, screen.screenRect(), {0xFFFFFF, 0xFFFFFF, peg::kFillPlain}, 0);
    screen.endDraw();
    ASSERT_GT(window.presentCount(), 0);
    const uint32_t shown = window.framePixels()[0] & 0xFFFFFF;
    const uint32_t white = screen.palette()[screen.nearestIndex(0xFFFFFF)] & 0xFFFFFF;
    EXPECT_EQ(shown, UUIWin32::shownPixels(screen, peg::PegRectangle::sized(0, 0, 1, 1))[0]);
    EXPECT_EQ((shown >> 16) & 0xFF, ((white >> 16) & 0xFF) / 2);
}

}  // namespace uuiwin32_tests
