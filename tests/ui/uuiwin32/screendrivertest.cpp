#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/headlessdisplay.h"
#include "peg/pegrecords.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uuiwin32/cpegwinscreen.h"
#include "uuiwin32/cscreenpngwriter.h"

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

// Pictures of areas of other sizes one after the other: each file holds its own area's pixels,
// though the writer hands the buffer of the last picture to the next one uncleared.
TEST(PegWinScreenTest, EachPictureShowsItsOwnAreaInTheReusedBuffer) {
    display::HeadlessDisplay window;
    window.create("screen", 40, 30, 0, 0);
    UUIWin32::CPegWinScreen32Bit screen(peg::PegRectangle::sized(0, 0, 40, 30), window);
    testsupport::TempDir folder;
    struct Case {
        peg::PegRectangle area;
        uint32_t colour;
    };
    const Case cases[] = {{peg::PegRectangle::sized(0, 0, 40, 30), 0xFF0000},
                          {peg::PegRectangle::sized(5, 5, 10, 4), 0x0000FF},
                          {peg::PegRectangle::sized(30, 20, 20, 20), 0x00FF00},
                          {peg::PegRectangle::sized(0, 0, 40, 30), 0x123456}};
    UUIWin32::CScreenPngWriter& writer = UUIWin32::CScreenPngWriter::instance();
    for (const Case& c : cases) {
        peg::PegColour* const* rows = screen.scanLines();
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x)
                rows[y][x] = 0xFF000000u | (c.area.contains(peg::PegPoint::of(x, y)) ? c.colour : 0xFFFFFF);
        const std::string path = folder.file("shown.png");
        ASSERT_TRUE(UUIWin32::writeScreenPng(screen, c.area, path));
        writer.flush();
        const peg::PegRectangle shown = c.area.intersect(screen.screenRect());
        std::vector<uint32_t> pixels;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(testsupport::readPng(path, pixels, width, height));
        ASSERT_EQ(width, shown.width());
        ASSERT_EQ(height, shown.height());
        EXPECT_EQ(std::vector<uint32_t>(pixels.size(), c.colour), pixels) << c.colour;
    }
    EXPECT_EQ(writer.takeBuffer().size(), 40u * 30u) << "the last picture's buffer is kept for the next";
    EXPECT_TRUE(writer.takeBuffer().empty());
}

}  // namespace uuiwin32_tests
