#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "ossi/globalallocation.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uif/cuifbitmapdrawer.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

constexpr uint32_t kDrawerWhite = 0xFFFFFF;
constexpr uint32_t kInk = 0x123456;

// The (column, row) pixels of the colour.
std::set<std::pair<int32_t, int32_t>> pixelsOf(CUIFBitmapDrawer& drawer, uint32_t colour) {
    std::set<std::pair<int32_t, int32_t>> out;
    for (int32_t r = 0; r < drawer.height(); ++r)
        for (int32_t c = 0; c < drawer.width(); ++c)
            if (drawer.at(c, r) == colour) out.insert({c, r});
    return out;
}

TEST(BitmapDrawerTest, LinesStepInFixedPointAndClipWhenAnEndIsOutside) {
    TestBitmap bitmap(10, 10, kDrawerWhite);
    CUIFBitmapDrawer drawer(&bitmap.record);
    drawer.drawLine(0, 0, 4, 2, kInk);
    EXPECT_EQ(pixelsOf(drawer, kInk), (std::set<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    drawer.replaceColor(kInk, kDrawerWhite);
    drawer.drawLine(3, 3, 3, 3, kInk);
    EXPECT_EQ(pixelsOf(drawer, kInk), (std::set<std::pair<int32_t, int32_t>>{{3, 3}}));
    drawer.replaceColor(kInk, kDrawerWhite);
    drawer.drawLine(-5, 0, 5, 0, kInk);
    EXPECT_EQ(pixelsOf(drawer, kInk).size(), 6u);
    EXPECT_EQ(drawer.at(5, 0), kInk);
    drawer.replaceColor(kInk, kDrawerWhite);
    drawer.drawLine(2, 9, 2, 0, kInk);  // upward along y
    EXPECT_EQ(pixelsOf(drawer, kInk).size(), 10u);
    drawer.replaceColor(kInk, kDrawerWhite);
    drawer.drawLine(8, 2, 0, 0, kInk);  // leftward
    EXPECT_EQ(drawer.at(0, 0), kInk);
    EXPECT_EQ(drawer.at(8, 2), kInk);
    EXPECT_EQ(pixelsOf(drawer, kInk).size(), 9u);
}

TEST(BitmapDrawerTest, SmoothingFiltersOnlyTheInnerPixels) {
    TestBitmap narrow(2, 5, 0x000000);
    narrow.pixels[2] = 0xFF0000;
    CUIFBitmapDrawer narrowDrawer(&narrow.record);
    narrowDrawer.smooth();
    EXPECT_EQ(narrow.pixels[2], 0xFF0000u);

    TestBitmap square(3, 3, 0x808080);
    square.pixels[4] = 0xFF000000;  // a transparency byte over black in the centre
    square.pixels[1] = 0x08FF10;    // above the centre
    CUIFBitmapDrawer drawer(&square.record);
    drawer.smooth();
    // (left + 4 x centre + right + above + below) / 8 per channel, the top byte cleared.
    EXPECT_EQ(square.pixels[4],
              ((0x80 * 3 + 0x08) / 8u) << 16 | ((0x80 * 3 + 0xFF) / 8u) << 8 | (0x80 * 3 + 0x10) / 8u);
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u}) EXPECT_EQ(square.pixels[i], i == 1 ? 0x08FF10u : 0x808080u);
}

TEST(BitmapDrawerTest, OutlinesAndBevelsColourTheNeighboursOfShapes) {
    TestBitmap bitmap(10, 10, kDrawerWhite);
    CUIFBitmapDrawer drawer(&bitmap.record);
    drawer.at(5, 5) = kInk;
    drawer.outlineAround(kInk, kInk, 0, 0, 0xAAAAAA, 0x555555);
    EXPECT_EQ(pixelsOf(drawer, 0x555555), (std::set<std::pair<int32_t, int32_t>>{{6, 5}, {5, 6}}));
    EXPECT_EQ(pixelsOf(drawer, 0xAAAAAA), (std::set<std::pair<int32_t, int32_t>>{{5, 4}, {4, 5}}));

    TestBitmap spared(6, 6, kDrawerWhite);
    CUIFBitmapDrawer top(&spared.record);
    top.at(3, 3) = kInk;
    top.at(2, 3) = 0x00FF00;  // spared
    top.outlineTopLeft(kInk, 0x00FF00, 0xAA0000);
    EXPECT_EQ(pixelsOf(top, 0xAA0000), (std::set<std::pair<int32_t, int32_t>>{{3, 2}}));
    top.outlineBottomRightOnWhite(0x0000AA);        // every non-white pixel is a shape
    EXPECT_EQ(pixelsOf(top, 0x0000AA).size(), 4u);  // right of and below the three shapes
    EXPECT_EQ(top.at(4, 3), 0x0000AAu);
    EXPECT_EQ(top.at(3, 4), 0x0000AAu);

    TestBitmap bevelled(6, 6, kDrawerWhite);
    CUIFBitmapDrawer bevel(&bevelled.record);
    bevel.at(2, 2) = kInk;
    bevel.bevel(kInk, 0x80204060, 0x00000000);
    const uint32_t expected = (128 + 0x20 * 127 / 255) << 16 | (128 + 0x40 * 127 / 255) << 8 | (128 + 0x60 * 127 / 255);
    for (auto [c, r] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}}) EXPECT_EQ(bevel.at(c, r), expected);
    for (auto [c, r] : {std::pair{3, 2}, std::pair{2, 3}, std::pair{3, 3}}) EXPECT_EQ(bevel.at(c, r), 0u);
    EXPECT_EQ(bevel.at(3, 1), kDrawerWhite);
}

// The bevel finds a row's shape pixels wherever they lie: at the first and last columns it looks
// at, within and across each run of eight pixels the search compares at once.
TEST(BitmapDrawerTest, TheBevelFindsShapePixelsAtEveryColumnOfARow) {
    const int32_t width = 37;
    const int32_t columns[] = {1, 4, 8, 11, 15, 16, 23, 27, 31, 34};  // 34 is the last it looks at
    for (int32_t shape : columns) {
        SCOPED_TRACE(testing::Message() << "shape at column " << shape);
        TestBitmap bitmap(width, 5, kDrawerWhite);
        CUIFBitmapDrawer drawer(&bitmap.record);
        drawer.at(shape, 2) = kInk;
        drawer.at(width - 2, 2) = kInk;  // beyond the columns it looks at: no bevel
        drawer.bevel(kInk, 0x00AAAAAA, 0x00555555);
        for (auto [dc, dr] : {std::pair{-1, -1}, std::pair{0, -1}, std::pair{-1, 0}})
            EXPECT_EQ(drawer.at(shape + dc, 2 + dr), 0xAAAAAAu);
        for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
            EXPECT_EQ(drawer.at(shape + dc, 2 + dr), dr == 0 && shape + dc == width - 2 ? kInk : 0x555555u);
        EXPECT_EQ(pixelsOf(drawer, 0xAAAAAA).size(), 3u);
        EXPECT_EQ(drawer.at(width - 1, 2), kDrawerWhite);
        EXPECT_EQ(drawer.at(width - 2, 1), kDrawerWhite);
    }
}

TEST(BitmapDrawerTest, SizesUpToAThousandAndTheScreenForm) {
    TestBitmap large(1000, 1000, 0);
    CUIFBitmapDrawer drawer(&large.record);
    drawer.drawLine(0, 0, 999, 999, kInk);
    EXPECT_EQ(large.pixels.back(), kInk);
    TestBitmap tooWide(1001, 1, 0);
    EXPECT_DEATH(CUIFBitmapDrawer{&tooWide.record}, "Assertion failed! \\(cuifbitmapdrawer:");
    EXPECT_DEATH(CUIFBitmapDrawer{static_cast<peg::PegBitmap*>(nullptr)}, "Assertion failed! \\(cuifbitmapdrawer:");
    peg::PegBitmap empty;
    CUIFBitmapDrawer none(&empty);
    EXPECT_EQ(none.width(), 0);

    UifKit kit;
    peg::PegScreen& screen = *peg::getPegScreen();
    const peg::PegRectangle corner = peg::PegRectangle::of(790, 470, 900, 500);
    EXPECT_EQ(CUIFBitmapDrawer(&screen, corner, nullptr).width(), 0);  // no pass, nothing to draw on
    screen.invalidate(screen.screenRect());
    screen.beginDraw(nullptr);
    {
        CUIFBitmapDrawer onScreen(&screen, corner, nullptr);
        EXPECT_EQ(onScreen.width(), 10);
        EXPECT_EQ(onScreen.height(), 10);
        onScreen.drawLine(0, 0, 9, 9, kInk);
    }
    screen.endDraw();
    EXPECT_EQ(kit.at(790, 470), kInk);
    EXPECT_EQ(kit.at(799, 479), kInk);
}

// A pass that draws part of a shape again: the bevel sees the whole shape but changes only what
// the pass drew, so a pixel outside it keeps its one bevel however often the rest is drawn.
TEST(BitmapDrawerTest, AScreenDrawerChangesOnlyWhatThePassDraws) {
    UifKit kit;
    peg::PegScreen& screen = *peg::getPegScreen();
    const peg::PegRectangle area = peg::PegRectangle::of(700, 400, 719, 419);
    auto pass = [&](const peg::PegRectangle& invalid) {
        screen.invalidate(invalid);
        screen.beginDraw(nullptr);
        for (int32_t y = invalid.top; y <= invalid.bottom; ++y)
            for (int32_t x = invalid.left; x <= invalid.right; ++x)
                screen.scanLines()[y][x] = x == 710 ? kInk : kDrawerWhite;
        {
            CUIFBitmapDrawer drawer(&screen, area, nullptr);
            drawer.bevel(kInk, 0x80000000, 0x80000000);
        }
        screen.endDraw();
    };
    pass(area);
    const peg::PegColour lit = kit.at(709, 410);
    const peg::PegColour shaded = kit.at(711, 410);
    EXPECT_NE(lit, kDrawerWhite);
    EXPECT_NE(shaded, kDrawerWhite);
    // The left half again, and again: the right half keeps its pixels, the left half its first bevel.
    for (int i = 0; i < 3; ++i) pass(peg::PegRectangle::of(700, 400, 709, 419));
    EXPECT_EQ(kit.at(709, 410), lit);
    EXPECT_EQ(kit.at(711, 410), shaded);
    EXPECT_EQ(kit.at(710, 410), kInk);
    EXPECT_EQ(kit.at(715, 410), kDrawerWhite);
}

// The area's pixels are kept between draws in the drawer's own storage: a clipped draw of an
// area no larger than one drawn before takes nothing from the heap.
TEST(BitmapDrawerTest, AClippedScreenDrawerAllocatesNothingOnceItsAreaWasDrawn) {
    UifKit kit;
    peg::PegScreen& screen = *peg::getPegScreen();
    const peg::PegRectangle area = peg::PegRectangle::of(600, 300, 759, 419);
    // The bytes taken from the heap while the drawer lived and after it.
    auto clippedPass = [&](const peg::PegRectangle& drawn) {
        screen.invalidate(peg::PegRectangle::of(drawn.left, drawn.top, drawn.left + 9, drawn.top + 9));
        screen.beginDraw(nullptr);
        const uint32_t before = OSSI::getAllocatedTotal();
        uint32_t during = 0;
        {
            CUIFBitmapDrawer drawer(&screen, drawn, nullptr);
            drawer.drawLine(0, 0, drawer.width() - 1, drawer.height() - 1, kInk);
            during = OSSI::getAllocatedTotal() - before;
        }
        screen.endDraw();
        return std::pair<uint32_t, uint32_t>{during, OSSI::getAllocatedTotal() - before};
    };
    clippedPass(area);
    for (const peg::PegRectangle& drawn : {area, peg::PegRectangle::of(650, 320, 700, 400), area}) {
        EXPECT_EQ(clippedPass(drawn), (std::pair<uint32_t, uint32_t>{0, 0}));
    }
}

// A pass that draws a few rows of a tall area: the drawer sees the rows near them and draws the
// others aside, so its clip shows what a pass over the whole area shows and nothing else changes.
TEST(BitmapDrawerTest, AClippedScreenDrawerShowsInItsClipWhatAWholePassShows) {
    UifKit kit;
    peg::PegScreen& screen = *peg::getPegScreen();
    const peg::PegRectangle area = peg::PegRectangle::of(600, 300, 639, 399);
    auto original = [](int32_t x, int32_t y) { return (x * 7 + y * 3) % 5 == 0 ? kInk : kDrawerWhite; };
    using Operation = std::function<void(CUIFBitmapDrawer&)>;
    auto pass = [&](const peg::PegRectangle& clip, const Operation& operation) {
        for (int32_t y = area.top; y <= area.bottom; ++y)
            for (int32_t x = area.left; x <= area.right; ++x) screen.scanLines()[y][x] = original(x, y);
        screen.invalidate(clip);
        screen.beginDraw(nullptr);
        {
            CUIFBitmapDrawer drawer(&screen, area, nullptr);
            operation(drawer);
        }
        screen.endDraw();
        std::vector<peg::PegColour> shown;
        for (int32_t y = area.top; y <= area.bottom; ++y)
            for (int32_t x = area.left; x <= area.right; ++x) shown.push_back(kit.at(x, y));
        return shown;
    };
    const Operation operations[] = {
        [](CUIFBitmapDrawer& d) { d.bevel(kInk, 0x80000000, 0x80FFFFFF); },
        [](CUIFBitmapDrawer& d) { d.outlineAround(kInk, 0x0000FF, 0x00FF00, 0x00DD00, 0xF0F0F0, 0xA0A0A0); },
        [](CUIFBitmapDrawer& d) {
            d.drawLine(0, 0, d.width() - 1, d.height() - 1, 0xABCDEF);
            d.smooth();
            d.outlineTopLeft(kInk, 0x00FF00, 0x0000FF);
        },
    };
    const peg::PegRectangle clips[] = {
        peg::PegRectangle::of(610, 340, 629, 343), peg::PegRectangle::of(600, 300, 639, 301),
        peg::PegRectangle::of(600, 398, 603, 399), peg::PegRectangle::of(620, 350, 620, 350)};
    for (size_t o = 0; o < std::size(operations); ++o) {
        const std::vector<peg::PegColour> whole = pass(area, operations[o]);
        for (const peg::PegRectangle& clip : clips) {
            const std::vector<peg::PegColour> shown = pass(clip, operations[o]);
            size_t i = 0;
            for (int32_t y = area.top; y <= area.bottom; ++y)
                for (int32_t x = area.left; x <= area.right; ++x, ++i) {
                    const bool inside = x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
                    ASSERT_EQ(shown[i], inside ? whole[i] : original(x, y))
                        << "operation " << o << ", clip from (" << clip.left << ", " << clip.top << "), pixel (" << x
                        << ", " << y << ")";
                }
        }
    }
}

}  // namespace uif_tests
