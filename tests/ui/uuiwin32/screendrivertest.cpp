/*
 * Checks how the window screens present what was drawn and how the PNG writer stores it. A screen
 * draws into its own rows; the end of a pass hands the invalid part to a headless window, whose
 * pixels and present count the first two tests read. The picture tests fill the rows directly, ask
 * for a file, flush the writer and read the file back. The writer is one shared instance that
 * keeps state between pictures, so the order of their cases is part of the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/headlessdisplay.h"
#include "peg/pegpng.h"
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

    // Both corners given to of() lie inside the rectangle, so this covers x 30 to 60 and y 20 to
    // 50. Cut to the 40 by 30 screen, x 30 to 39 and y 20 to 29 remain: 10 by 10 pixels.
    screen.invalidate(peg::PegRectangle::of(30, 20, 60, 50));
    screen.beginDraw(nullptr);
    screen.rectangle(nullptr, peg::PegRectangle::of(0, 0, 39, 29), {0xFF0000, 0xFF0000, peg::kFillPlain}, 0);
    screen.endDraw();
    EXPECT_EQ(window.presentCount(), 1);
    EXPECT_EQ(window.presentedArea(), (display::Area{30, 20, 10, 10}));
    // Row 29, column 39 in rows of 40 is index 1199, the last of 1200 pixels. The mask leaves the
    // top byte out of the comparison.
    EXPECT_EQ(window.framePixels()[29 * 40 + 39] & 0xFFFFFF, 0xFF0000u) << "the bottom right pixel is shown";
}

// Other depths and a dimmed screen present what the screen shows, not the drawing buffer.
TEST(PegWinScreenTest, TheEightBitDriverAndTheIntensityShowThePictureAsItLeavesTheKit) {
    display::HeadlessDisplay window;
    window.create("screen", 8, 8, 0, 0);
    UUIWin32::CPegWinScreen8Bit screen(peg::PegRectangle::sized(0, 0, 8, 8), window);
    EXPECT_EQ(screen.bitsPerPixel(), 8);
    screen.setIntensity(50);
    // Forgets what was presented up to here, so the count below belongs to the drawing pass and
    // not to the change of intensity.
    window.clearPresented();
    screen.invalidate(screen.screenRect());
    screen.beginDraw(nullptr);
    screen.rectangle(nullptr, screen.screenRect(), {0xFFFFFF, 0xFFFFFF, peg::kFillPlain}, 0);
    screen.endDraw();
    ASSERT_GT(window.presentCount(), 0);
    const uint32_t shown = window.framePixels()[0] & 0xFFFFFF;
    // An 8-bit screen shows only colours of its palette, so the expected value starts from the
    // entry nearest to white.
    const uint32_t white = screen.palette()[screen.nearestIndex(0xFFFFFF)] & 0xFFFFFF;
    EXPECT_EQ(shown, UUIWin32::shownPixels(screen, peg::PegRectangle::sized(0, 0, 1, 1))[0]);
    // Intensity 50 halves a channel and drops the fraction: 255 would show as 127.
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
    // Full screen, two smaller areas, then full screen again, so a smaller picture follows a
    // larger one and the reverse. The third area reaches past the edge and is cut to 10 by 10.
    const Case cases[] = {{peg::PegRectangle::sized(0, 0, 40, 30), 0xFF0000},
                          {peg::PegRectangle::sized(5, 5, 10, 4), 0x0000FF},
                          {peg::PegRectangle::sized(30, 20, 20, 20), 0x00FF00},
                          {peg::PegRectangle::sized(0, 0, 40, 30), 0x123456}};
    UUIWin32::CScreenPngWriter& writer = UUIWin32::CScreenPngWriter::instance();
    for (const Case& c : cases) {
        peg::PegColour* const* rows = screen.scanLines();
        // White around the area exposes a pixel taken from the wrong place, and a new colour in
        // each case exposes one left over from the picture before.
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x)
                rows[y][x] = 0xFF000000u | (c.area.contains(peg::PegPoint::of(x, y)) ? c.colour : 0xFFFFFF);
        const std::string path = folder.file("shown.png");
        ASSERT_TRUE(UUIWin32::writeScreenPng(screen, c.area, path));
        // The file is complete only after the flush; the next case writes to the same path.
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
    // Taking the buffer empties the writer's own: the first call gets the 1200 pixels of the last
    // full-screen picture, the second gets nothing.
    EXPECT_EQ(writer.takeBuffer().size(), 40u * 30u) << "the last picture's buffer is kept for the next";
    EXPECT_TRUE(writer.takeBuffer().empty());
}

// Pictures asked for again and again while the screen rests or changes: each file holds the
// pixels shown when it was asked for and is the file a fresh compression gives, whether the
// picture before was the same, another of as many pixels in other rows, or one that failed.
TEST(PegWinScreenTest, APictureAskedForAgainHoldsWhatIsShownThen) {
    display::HeadlessDisplay window;
    window.create("screen", 40, 30, 0, 0);
    UUIWin32::CPegWinScreen32Bit screen(peg::PegRectangle::sized(0, 0, 40, 30), window);
    testsupport::TempDir folder;
    struct Case {
        const char* name;
        peg::PegRectangle area;
        uint32_t colour;
        std::string file;  // in the folder
    };
    // Each case is set against the one before it. The wide and the tall area both have 120 pixels
    // of one colour (20 by 6, 6 by 20), so only their shape tells them apart.
    const Case cases[] = {
        {"first", peg::PegRectangle::sized(0, 0, 40, 30), 0xFF0000, "a.png"},
        {"the same", peg::PegRectangle::sized(0, 0, 40, 30), 0xFF0000, "a.png"},
        {"the same to another file", peg::PegRectangle::sized(0, 0, 40, 30), 0xFF0000, "b.png"},
        {"changed", peg::PegRectangle::sized(0, 0, 40, 30), 0x00FF00, "a.png"},
        {"as many pixels, wide", peg::PegRectangle::sized(0, 0, 20, 6), 0x00FF00, "a.png"},
        {"as many pixels, tall", peg::PegRectangle::sized(0, 0, 6, 20), 0x00FF00, "a.png"},
        {"into a missing folder", peg::PegRectangle::sized(0, 0, 6, 20), 0x00FF00, "missing/a.png"},
        {"the same after the failure", peg::PegRectangle::sized(0, 0, 6, 20), 0x00FF00, "a.png"},
        {"the first again", peg::PegRectangle::sized(0, 0, 40, 30), 0xFF0000, "a.png"},
    };
    UUIWin32::CScreenPngWriter& writer = UUIWin32::CScreenPngWriter::instance();
    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peg::PegColour* const* rows = screen.scanLines();
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x) rows[y][x] = 0xFF000000u | c.colour;
        const std::string path = folder.file(c.file);
        std::error_code ec;
        // A file left by an earlier case could pass for the new one. The error_code form keeps a
        // missing file or folder from throwing.
        std::filesystem::remove(path, ec);
        bool written = false;
        // True even for the missing folder: the result does not tell whether the file was written.
        // The callback does, and it has run by the time flush() returns.
        ASSERT_TRUE(UUIWin32::writeScreenPng(screen, c.area, path, [&written] { written = true; }));
        writer.flush();
        const bool missing = c.file.find('/') != std::string::npos;
        EXPECT_EQ(written, !missing);
        if (missing) {
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        std::vector<uint32_t> pixels;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(testsupport::readPng(path, pixels, width, height));
        ASSERT_EQ(width, c.area.width());
        ASSERT_EQ(height, c.area.height());
        EXPECT_EQ(std::vector<uint32_t>(pixels.size(), c.colour), pixels);
        const std::vector<uint32_t> shown = UUIWin32::shownPixels(screen, c.area);
        std::vector<uint8_t> fresh;
        // The rows have not changed since the request, so encoding the shown pixels anew must give
        // the same bytes. This also catches compressed data wrongly kept from an earlier picture.
        ASSERT_TRUE(peg::encodePng(fresh, shown.data(), width, height, width,
                                   peg::PegRectangle::sized(0, 0, width, height), 100, peg::PngColours::kRgb,
                                   peg::PngEffort::kFast));
        EXPECT_EQ(bytesOf(path), fresh);
    }
}

}  // namespace uuiwin32_tests
