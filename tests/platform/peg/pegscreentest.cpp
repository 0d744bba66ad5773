#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "peg/l8screen.h"
#include "peg/pegbitmappool.h"
#include "peg/pegblitkernels.h"
#include "peg/pegcolour.h"
#include "peg/pegpng.h"
#include "peg/pegrowcache.h"
#include "peg/pegscreen.h"
#include "support/tempdir.h"
#include "support/uikit.h"

namespace peg_tests {

using namespace peg;

const std::string kReferences = TQX_SOURCE_DIR "/tests/platform/peg/ref";

// A thing that draws what the test gives it.
class Painter : public PegThing {
public:
    Painter(const PegRectangle& rect, std::function<void(PegScreen&, PegThing*)> paint)
        : PegThing(rect), paint_(std::move(paint)) {}
    void draw() override {
        PegScreen* screen = getPegScreen();
        screen->beginDraw(this);
        paint_(*screen, this);
        drawChildren();
        screen->endDraw();
    }

private:
    std::function<void(PegScreen&, PegThing*)> paint_;
};

class PegScreenTest : public ::testing::Test {
protected:
    // Paints on a white 64 x 64 area at the top-left and answers its rectangle.
    PegRectangle paint(std::function<void(PegScreen&, PegThing*)> paint, int32_t size = 64) {
        const PegRectangle area = PegRectangle::sized(0, 0, size, size);
        auto* painter = new Painter(area, [area, paint](PegScreen& s, PegThing* t) {
            s.rectangle(t, area, {0xFFFFFF, 0xFFFFFF, kFillPlain}, 0);
            paint(s, t);
        });
        kit.manager().add(painter, true);
        return area;
    }
    PegColour at(int32_t x, int32_t y) { return kit.screen().scanLines()[y][x]; }

    // A bitmap of the colours, compacted to 8-bit indexes.
    static PegBitmap* indexedOf(int32_t width, int32_t height,
                                const std::function<PegColour(int32_t, int32_t)>& colourAt) {
        PegBitmap* b = newBitmap(width, height, 32);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) b->row32(y)[x] = colourAt(x, y);
        EXPECT_TRUE(compactBitmap(b));
        EXPECT_EQ(b->bitsPerPixel, 8);
        return b;
    }

    // Draws a 24 x 24 bitmap in the top half and its compacted copy in the bottom half (plain,
    // shadowed, greyed, and cut by the thing's right edge) and expects the halves alike; nothing
    // draws into the compacted copy.
    void expectDrawnAlike(const PegBitmap* whole, PegBitmap* compacted) {
        paint(
            [&](PegScreen& s, PegThing* t) {
                s.rectangle(t, PegRectangle::of(0, 0, 127, 127), {0, 0x4040C0, kFillPlain}, 0);
                for (int32_t half = 0; half < 2; ++half) {
                    const PegBitmap* b = half == 0 ? whole : compacted;
                    const auto top = static_cast<int16_t>(4 + 64 * half);
                    s.bitmapEffect(t, {4, top}, b, 0);
                    s.bitmapEffect(t, {34, top}, b, 1);
                    s.bitmapEffect(t, {64, top}, b, 3);
                    s.bitmap(t, {112, static_cast<int16_t>(top + 30)}, b);
                }
                s.beginDrawToBitmap(t, compacted);
                s.beginDraw(t);
                s.rectangle(t, PegRectangle::of(0, 0, 23, 23), {0, 0x123456, kFillPlain}, 0);
                s.endDraw();
                s.endDrawToBitmap(compacted);
            },
            128);
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 128; ++x) ASSERT_EQ(at(x, y + 64), at(x, y)) << x << "," << y;
    }

    // A 32-bit bitmap of w x h from a function of (x, y).
    struct Bitmap {
        std::vector<PegColour> pixels;
        PegBitmap record;
    };
    static Bitmap makeBitmap(int32_t w, int32_t h, std::function<PegColour(int32_t, int32_t)> f) {
        Bitmap b;
        b.pixels.resize(static_cast<size_t>(w) * h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) b.pixels[static_cast<size_t>(y) * w + x] = f(x, y);
        b.record.width = static_cast<uint16_t>(w);
        b.record.height = static_cast<uint16_t>(h);
        b.record.pixels = reinterpret_cast<uint8_t*>(b.pixels.data());
        return b;
    }

    testsupport::UiKit kit;
};

// The tests of the drawing that goes through the pixel loops, run by each form of them that the
// processor runs.
class PegScreenFormTest : public PegScreenTest, public ::testing::WithParamInterface<BlitPath> {
protected:
    void SetUp() override {
        if (!blitPathRuns(GetParam()))
            GTEST_SKIP() << "this processor does not run the " << blitPathName(GetParam()) << " form";
        ASSERT_TRUE(useBlitPath(GetParam()));
    }
    void TearDown() override { useBlitPath(before_); }
    // Whether the form keeps an indexed picture drawn whole twice.
    // The picture at the top left of an 80 x 80 thing, drawn when its area is redrawn.
    void showAtTopLeft(PegBitmap*& picture) {
        kit.manager().add(new Painter(PegRectangle::sized(0, 0, 80, 80),
                                      [&picture](PegScreen& s, PegThing* t) {
                                          s.bitmap(t, {0, 0}, picture);
                                      }),
                          false);
    }
    // Draws the size x size square at the top left again.
    void redrawTopLeft(int32_t size) {
        kit.screen().invalidate(PegRectangle::sized(0, 0, size, size));
        kit.manager().draw();
    }
    // Paints the pictures twice, columns of them a row, each at the top left of its cell.
    void paintTwiceInRows(const std::vector<PegBitmap*>& pictures, int32_t columns, int32_t cellWidth,
                          int32_t cellHeight, int32_t size) {
        for (int32_t draw = 0; draw < 2; ++draw)
            paint(
                [&](PegScreen& s, PegThing* t) {
                    for (size_t p = 0; p < pictures.size(); ++p) {
                        const auto at = static_cast<int32_t>(p);
                        s.bitmap(t,
                                 {static_cast<int16_t>(at % columns * cellWidth),
                                  static_cast<int16_t>(at / columns * cellHeight)},
                                 pictures[p]);
                    }
                },
                size);
    }
    static bool copiesAtTheSecondDraw() { return blitKernels().copyAfter != 0 && blitKernels().copyAfter <= 16; }
    // Three pictures where the row cache has room for two, drawn frame after frame in one pass
    // or a pass each.
    void overflowTheRowCacheInPasses(bool passEach);

private:
    const BlitPath before_ = blitPath();
};

INSTANTIATE_TEST_SUITE_P(Forms, PegScreenFormTest, ::testing::ValuesIn(kBlitPaths),
                         [](const ::testing::TestParamInfo<BlitPath>& info) { return blitPathName(info.param); });

TEST(PegBlitForms, TheSettingNamesAFormTheProcessorRunsElseTheWidestDrawsAfterOneErrorLine) {
    BlitPath widest = BlitPath::kPlain;
    for (const BlitPath path : kBlitPaths)
        if (blitPathRuns(path)) widest = path;
    struct Case {
        const char* setting;
        BlitPath path;
        bool refused;
    };
    std::vector<Case> cases = {
        {nullptr, widest, false}, {"", widest, false}, {"VBMI", widest, true}, {"sse4", widest, true}};
    for (const BlitPath path : kBlitPaths)
        cases.push_back({blitPathName(path), blitPathRuns(path) ? path : widest, !blitPathRuns(path)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "not set");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(blitPathOf(c.setting), c.path);
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(error.rfind("Error: TQX_BLIT=", 0) == 0, c.refused) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), c.refused ? 1 : 0) << error;
    }
}

TEST_P(PegScreenFormTest, LinesWithWidthsAndTheDottedPattern) {
    const PegRectangle area = paint([](PegScreen& s, PegThing* t) {
        const PegColourSet black{0x000000, 0, kFillNone};
        s.line(t, 4, 4, 59, 4, black, 1);
        s.line(t, 4, 9, 59, 9, {0xFF0000, 0, 0}, 3);
        s.line(t, 4, 16, 4, 59, {0x0000FF, 0, 0}, 2);
        s.line(t, 10, 16, 59, 40, black, 1);
        s.line(t, 10, 24, 40, 59, {0x008000, 0, 0}, 4);
        s.patternLine(t, 10, 60, 59, 60, black, 1, 0x11111111);
        s.patternLine(t, 59, 14, 59, 50, {0xFF00FF, 0, 0}, 2, 0xF0F0F0F0);
        s.line(t, 200, 200, 300, 300, black, 1);  // outside the thing: clipped away
    });
    EXPECT_EQ(at(4, 4), 0x000000u);
    EXPECT_EQ(at(59, 4), 0x000000u);
    EXPECT_EQ(at(30, 8), 0xFF0000u);
    EXPECT_EQ(at(30, 10), 0xFF0000u);
    EXPECT_EQ(at(30, 11), 0xFFFFFFu);
    // The dotted line sets one pixel of four: the pattern's bits are read most significant first.
    EXPECT_EQ(at(10, 60), 0xFFFFFFu);
    EXPECT_EQ(at(13, 60), 0x000000u);
    EXPECT_EQ(at(14, 60), 0xFFFFFFu);
    EXPECT_EQ(at(17, 60), 0x000000u);
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-lines", kit.screen(), area));
}

TEST_P(PegScreenFormTest, RectanglesWithFramesAndTheThreeFills) {
    const PegRectangle area = paint([](PegScreen& s, PegThing* t) {
        s.rectangle(t, PegRectangle::of(2, 2, 29, 29), {0x000000, 0x00C000, kFillPlain}, 1);
        s.rectangle(t, PegRectangle::of(34, 2, 61, 29), {0x0000FF, 0xFF8000, kFillPatternChecker}, 3);
        s.rectangle(t, PegRectangle::of(2, 34, 29, 61), {0x000000, 0x800080, kFillPatternRows}, 0);
        s.rectangle(t, PegRectangle::of(34, 34, 61, 61), {0xFF0000, 0x000000, kFillNone}, 2);
        s.rectangle(t, PegRectangle::of(40, 40, 55, 55), {0x000000, 0x808080, kFillPlain}, 0);
    });
    EXPECT_EQ(at(2, 2), 0x000000u);
    EXPECT_EQ(at(3, 3), 0x00C000u);
    EXPECT_EQ(at(37, 5), 0xFF8000u);  // x + y even
    EXPECT_EQ(at(38, 5), 0xFFFFFFu);
    EXPECT_EQ(at(36, 5), 0x0000FFu);  // inside the frame of width 3
    EXPECT_EQ(at(5, 34), 0x800080u);  // even row
    EXPECT_EQ(at(5, 35), 0xFFFFFFu);
    EXPECT_EQ(at(35, 35), 0xFF0000u);
    EXPECT_EQ(at(36, 36), 0xFFFFFFu);
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-rectangles", kit.screen(), area));
}

TEST_P(PegScreenFormTest, EllipseAndCircle) {
    const PegRectangle area = paint([](PegScreen& s, PegThing* t) {
        s.ellipse(t, PegRectangle::of(2, 2, 61, 29), {0x000080, 0xFFFF00, kFillPlain}, 2);
        s.circle(t, 16, 46, 14, {0xFF0000, 0, kFillNone}, 1);
        s.circle(t, 47, 46, 12, {0x000000, 0x00A0A0, kFillPlain}, 0);
    });
    EXPECT_EQ(at(31, 15), 0xFFFF00u);
    EXPECT_EQ(at(2, 15), 0x000080u);
    EXPECT_EQ(at(2, 2), 0xFFFFFFu);
    EXPECT_EQ(at(16, 46), 0xFFFFFFu);  // an outline only
    EXPECT_EQ(at(47, 46), 0x00A0A0u);
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-ellipses", kit.screen(), area));
}

TEST_P(PegScreenFormTest, PolygonScanFillWithBorder) {
    const PegRectangle area = paint([](PegScreen& s, PegThing* t) {
        const PegPoint star[] = {{32, 2},  {40, 24}, {62, 24}, {44, 38}, {52, 61},
                                 {32, 46}, {12, 61}, {20, 38}, {2, 24},  {24, 24}};
        s.polygon(t, star, 10, {0x000000, 0xFFC000, kFillPlain}, 1);
    });
    EXPECT_EQ(at(32, 30), 0xFFC000u);
    EXPECT_EQ(at(32, 2), 0x000000u);
    EXPECT_EQ(at(31, 3), 0xFFFFFFu);  // outside the left edge (x 31.6 there): no fill beyond the border
    EXPECT_EQ(at(2, 2), 0xFFFFFFu);
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-polygon", kit.screen(), area));
}

TEST_P(PegScreenFormTest, BlitsSkipTheTransparentColourAndClipToTheThing) {
    Bitmap keyed = makeBitmap(24, 24, [](int32_t x, int32_t y) {
        const int32_t dx = x - 12, dy = y - 12;
        return dx * dx + dy * dy <= 100 ? rgb(static_cast<uint8_t>(x * 10), 0, static_cast<uint8_t>(y * 10)) : 0xFFFFFF;
    });
    keyed.record.flags = kBitmapHasTransparentColour;
    keyed.record.transparentColour = 0xFFFFFF;
    Bitmap opaque =
        makeBitmap(24, 24, [](int32_t x, int32_t y) { return ((x / 4 + y / 4) & 1) ? 0x000000 : 0x00FF00; });
    std::vector<uint8_t> rgbPixels(16 * 16 * 3);
    for (size_t i = 0; i < 16 * 16; ++i) {
        rgbPixels[3 * i] = 0xFF;
        rgbPixels[3 * i + 1] = static_cast<uint8_t>(i);
        rgbPixels[3 * i + 2] = 0;
    }
    PegBitmap rgb24;
    rgb24.flags = kBitmapRgb24;
    rgb24.bitsPerPixel = 24;
    rgb24.width = 16;
    rgb24.height = 16;
    rgb24.pixels = rgbPixels.data();
    const PegRectangle area = paint([&](PegScreen& s, PegThing* t) {
        s.rectangle(t, PegRectangle::of(0, 0, 63, 31), {0, 0x4040C0, kFillPlain}, 0);
        s.bitmap(t, {4, 4}, &keyed.record);
        s.bitmap(t, {48, 40}, &opaque.record);  // cut by the thing's right and bottom edges
        s.bitmap(t, {8, 40}, &rgb24);
    });
    EXPECT_EQ(at(4, 4), 0x4040C0u);  // transparent corner shows what lies below
    EXPECT_EQ(at(16, 16), rgb(120, 0, 120));
    EXPECT_EQ(at(63, 63), 0x00FF00u);  // the bitmap's pixel (15, 23)
    EXPECT_EQ(at(8, 40), rgb(255, 0, 0));
    EXPECT_EQ(at(9, 40), rgb(255, 1, 0));
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-blits", kit.screen(), area));
}

TEST_P(PegScreenFormTest, ABitmapOfSharedRowsDrawsTheSamePixels) {
    // Bands of equal rows, one band coming back, the transparent colour and blended pixels.
    const auto colourAt = [](int32_t x, int32_t y) -> PegColour {
        const int32_t band = y < 6 ? 0 : y < 12 ? 1 : y < 18 ? 0 : 2;
        if (band == 0) return x % 5 == 0 ? 0xFFFFFF : rgb(static_cast<uint8_t>(x * 9), 40, 200);
        if (band == 1) return 0x80000000u | rgb(0, static_cast<uint8_t>(x * 9), 0);
        return x < 10 ? 0x000000 : 0xC08040;
    };
    const auto make = [&] {
        PegBitmap* b = newBitmap(24, 24, 32);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 24; ++x) b->row32(y)[x] = colourAt(x, y);
        b->flags = kBitmapHasTransparentColour;
        b->transparentColour = 0xFFFFFF;
        return b;
    };
    PegBitmap* whole = make();
    PegBitmap* shared = make();
    ASSERT_TRUE(compactBitmap(shared));
    ASSERT_NE(shared->rowIndex, nullptr);
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(shared->row32(y)[x], colourAt(x, y)) << x << "," << y;
    expectDrawnAlike(whole, shared);
    EXPECT_EQ(at(5, 4), rgb(9, 40, 200));
    EXPECT_EQ(shared->row32(0)[1], colourAt(1, 0));
    deleteBitmap(whole);
    deleteBitmap(shared);
}

TEST_P(PegScreenFormTest, ABitmapOfFewColoursKeptAsIndexesDrawsTheSamePixels) {
    // Diagonal stripes, so no row repeats, or every third row the one above (its distinct rows
    // then kept once as indexes): the transparent colour, a blended one (or not) and opaque ones.
    bool blended = true;
    bool repeated = false;
    const auto colourAt = [&blended, &repeated](int32_t x, int32_t y) -> PegColour {
        if (repeated) y -= y / 3;
        switch ((x + 2 * y) % 5) {
            case 0:
                return 0xFFFFFF;
            case 1:
                return (blended ? 0x80000000u : 0u) | rgb(0, 200, 0);
            default:
                return rgb(static_cast<uint8_t>(60 * ((x + 2 * y) % 5)), 40, static_cast<uint8_t>(y * 9));
        }
    };
    const auto make = [&](bool keyed) {
        PegBitmap* b = newBitmap(24, 24, 32);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 24; ++x) b->row32(y)[x] = colourAt(x, y);
        b->flags = keyed ? kBitmapHasTransparentColour : 0;
        b->transparentColour = 0xFFFFFF;
        return b;
    };
    for (const bool rows : {false, true})
        for (const auto& [keyed, blending] :
             {std::pair{true, true}, std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
            SCOPED_TRACE(std::string(rows ? "rows repeated, " : "") + (keyed ? "keyed" : "not keyed") +
                         (blending ? ", blended" : ", opaque"));
            blended = blending;
            repeated = rows;
            PegBitmap* whole = make(keyed);
            PegBitmap* indexed = make(keyed);
            ASSERT_TRUE(compactBitmap(indexed));
            EXPECT_EQ(indexed->bitsPerPixel, 8);
            EXPECT_EQ(indexed->rowIndex != nullptr, rows);
            EXPECT_EQ(static_cast<bool>(indexed->flags & kBitmapHasTransparentColour), keyed);
            // What the compaction knows of its palette is kept for every draw.
            EXPECT_EQ(indexed->paletteAlpha,
                      blending ? PegBitmap::PaletteAlpha::kBlended : PegBitmap::PaletteAlpha::kOpaque);
            for (int32_t y = 0; y < 24; ++y)
                for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(indexed->pixelAt(x, y), colourAt(x, y)) << x << "," << y;
            expectDrawnAlike(whole, indexed);
            deleteBitmap(whole);
            deleteBitmap(indexed);
        }
    repeated = false;
    blended = true;
    // Keyed after it was compacted, as a cached picture is again; a key no pixel has keys none.
    PegBitmap* whole = make(true);
    PegBitmap* indexed = make(false);
    ASSERT_TRUE(compactBitmap(indexed));
    setTransparentColour(indexed, 0xFFFFFF);
    expectDrawnAlike(whole, indexed);
    setTransparentColour(indexed, 0x123456);
    EXPECT_FALSE(indexed->flags & kBitmapHasTransparentColour);
    deleteBitmap(whole);
    deleteBitmap(indexed);
}

TEST_P(PegScreenFormTest, IndexesOfSharedRowsCutAtTheTopDrawFromTheFirstRowShown) {
    // Few colours, every third row the one above; keyed or not, from the fast path when there is one.
    const auto colourAt = [](int32_t x, int32_t y) -> PegColour {
        y -= y / 3;
        const int32_t stripe = (x + 2 * y) % 5;
        return stripe == 0 ? 0xFFFFFF : rgb(static_cast<uint8_t>(60 * stripe), 40, static_cast<uint8_t>(y * 9));
    };
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "not keyed");
        PegBitmap* indexed = indexedOf(24, 24, colourAt);
        ASSERT_NE(indexed->rowIndex, nullptr);
        if (keyed) setTransparentColour(indexed, 0xFFFFFF);
        paint([&](PegScreen& s, PegThing* t) {
            s.rectangle(t, PegRectangle::of(0, 0, 63, 63), {0, 0x4040C0, kFillPlain}, 0);
            s.bitmap(t, {0, -10}, indexed);
        });
        for (int32_t y = 0; y < 14; ++y)
            for (int32_t x = 0; x < 24; ++x) {
                const PegColour c = colourAt(x, y + 10);
                ASSERT_EQ(at(x, y), keyed && c == 0xFFFFFF ? 0x4040C0u : c) << x << "," << y;
            }
        deleteBitmap(indexed);
    }
}

TEST_P(PegScreenFormTest, AWideBitmapOfAllTheIndexesDrawsAsItsColours) {
    // 256 colours, so every index of the palette is drawn, in rows of 150 (two lengths of 64 and
    // a rest), keyed or not, whole and cut by the thing's edge at both sides.
    const auto colourAt = [](int32_t x, int32_t y) -> PegColour {
        const int32_t i = (x + 37 * y) % 256;
        return rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7));
    };
    const PegColour key = colourAt(200, 0);
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "not keyed");
        PegBitmap* indexed = indexedOf(150, 6, colourAt);
        if (keyed) setTransparentColour(indexed, key);
        paint(
            [&](PegScreen& s, PegThing* t) {
                s.bitmap(t, {0, 0}, indexed);
                s.bitmap(t, {-7, 10}, indexed);  // cut at the left
                s.bitmap(t, {60, 20}, indexed);  // cut at the right
            },
            160);
        for (const auto& [left, top, first, width] : {std::array{0, 0, 0, 150}, {0, 10, 7, 143}, {60, 20, 0, 100}})
            for (int32_t y = 0; y < 6; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    const PegColour c = colourAt(first + x, y);
                    ASSERT_EQ(at(left + x, top + y), keyed && c == key ? 0xFFFFFFu : c) << left + x << "," << top + y;
                }
        deleteBitmap(indexed);
    }
}

TEST_P(PegScreenFormTest, EachLoopDrawsOnlyItsPixelsByThePixelRuleAtEveryLength) {
    // Lengths about the forms' widths of 8, 16 and 64 pixels, each row between guard pixels and
    // begun at each pixel of a 32-byte line; rows shared and begun at the second, keyed or not, with
    // blended and invisible pixels here and there.
    // The form's own loops, whichever index loop the timing chose for it.
    const BlitKernels kernels = formKernels(GetParam());
    constexpr int32_t kRows = 3;
    constexpr PegColour kBelow = 0x405060, kGuard = 0x0A0B0C;
    const uint16_t rowIndex[kRows + 1] = {0, 2, 0, 1};
    PegColour palette[256];
    for (int32_t i = 0; i < 256; ++i) palette[i] = rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), 99);
    for (const int32_t lead : {0, 1, 2, 3, 4, 5, 6, 7})
        for (const int32_t count : {1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 63, 64, 65, 100, 129}) {
            SCOPED_TRACE("from pixel " + std::to_string(lead) + " of the line");
            // Rows of a whole number of 32-byte lines, each begun lead pixels into its first.
            const size_t stride = (static_cast<size_t>(count) + 2 + 7) / 8 * 8;
            // Where the screen's rows begin in its pixels: lead pixels into a 32-byte line.
            const auto origin = [&](const std::vector<PegColour>& out) {
                return static_cast<size_t>(lead + 8 -
                                           static_cast<int32_t>(reinterpret_cast<uintptr_t>(out.data()) / 4 % 8)) %
                       8;
            };
            // The screen: a guard pixel at either end of each row.
            const auto screen = [&] {
                std::vector<PegColour> out(stride * kRows + 8 + 1, kBelow);
                for (int32_t y = 0; y < kRows; ++y)
                    out[origin(out) + y * stride] = out[origin(out) + y * stride + count + 1] = kGuard;
                return out;
            };
            const auto expectRows = [&](const std::vector<PegColour>& out, const auto& pixelAt) {
                for (int32_t y = 0; y < kRows; ++y) {
                    ASSERT_EQ(out[origin(out) + y * stride], kGuard) << count << ": row " << y;
                    ASSERT_EQ(out[origin(out) + y * stride + count + 1], kGuard) << count << ": row " << y;
                    for (int32_t x = 0; x < count; ++x)
                        ASSERT_EQ(out[origin(out) + y * stride + 1 + x], pixelAt(x, y))
                            << count << ": " << x << "," << y;
                }
            };
            // 32-bit rows: the first all opaque; the second with the key every fifth pixel and a blended
            // one last; the third blended in its fourth pixel and invisible in its ninth.
            std::vector<PegColour> picture(static_cast<size_t>(count) * 3);
            for (int32_t x = 0; x < count; ++x) {
                const PegColour c = rgb(static_cast<uint8_t>(x), 200, static_cast<uint8_t>(255 - x));
                picture[x] = c;
                picture[count + x] = x % 5 == 2 ? 0xFFFFFF : x == count - 1 ? 0x80000000u | c : c;
                picture[2 * count + x] = x == 3 ? 0x40000000u | c : x == 8 ? 0xFF000000u | c : c;
            }
            for (const bool keyed : {false, true}) {
                SCOPED_TRACE(keyed ? "copied, keyed" : "copied");
                std::vector<PegColour> out = screen();
                kernels.copyRows(out.data() + origin(out) + 1, stride, picture.data(), count, kRows, count, keyed,
                                 0xFFFFFF, false, rowIndex, 1);
                expectRows(out, [&](int32_t x, int32_t y) {
                    const PegColour c = picture[static_cast<size_t>(rowIndex[1 + y]) * count + x];
                    PegColour p = kBelow;
                    if (!keyed || c != 0xFFFFFF) drawPixel(&p, c);
                    return p;
                });
            }
            for (const bool keyed : {false, true}) {
                // Known opaque but for the key, which draws nothing.
                SCOPED_TRACE(keyed ? "copied, opaque, keyed" : "copied, opaque");
                std::vector<PegColour> opaque(picture.size());
                for (size_t i = 0; i < opaque.size(); ++i)
                    opaque[i] = keyed && i % 3 == 1 ? kDrawsNothing : picture[i] & 0xFFFFFF;
                std::vector<PegColour> out = screen();
                kernels.copyRows(out.data() + origin(out) + 1, stride, opaque.data(), count, kRows, count, keyed,
                                 kDrawsNothing, true, rowIndex, 1);
                expectRows(out, [&](int32_t x, int32_t y) {
                    const PegColour c = opaque[static_cast<size_t>(rowIndex[1 + y]) * count + x];
                    return c == kDrawsNothing ? kBelow : c;
                });
            }
            // Indexes of every value, the key one of them.
            std::vector<uint8_t> indexes(static_cast<size_t>(count) * 3);
            for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i * 37 + 11);
            for (const int32_t key : {-1, 11 + 37, 255}) {
                SCOPED_TRACE("indexes, key " + std::to_string(key));
                std::vector<PegColour> out = screen();
                kernels.indexRows(out.data() + origin(out) + 1, stride, indexes.data(), count, kRows, count, palette,
                                  key, rowIndex, 1);
                expectRows(out, [&](int32_t x, int32_t y) {
                    const uint8_t i = indexes[static_cast<size_t>(rowIndex[1 + y]) * count + x];
                    return i == key ? kBelow : palette[i];
                });
            }
            SCOPED_TRACE("filled");
            std::vector<PegColour> out = screen();
            kernels.fillRows(out.data() + origin(out) + 1, stride, kRows, count, 0x00ABCDEF);
            expectRows(out, [](int32_t, int32_t) { return PegColour{0x00ABCDEF}; });
        }
}

TEST_P(PegScreenFormTest, AnIndexedPictureDrawnAgainIsKeptAsRowsWhereThatIsFasterAndGoesWithItsPixels) {
    // Kept from the second draw on, by the forms whose lookup is slower than a copy; a new key, a
    // budget too small and the picture's end each leave the pixels right and nothing kept astray.
    const auto colourAt = [](int32_t x, int32_t y) -> PegColour {
        const int32_t i = (x + 3 * (y - y / 4)) % 40;  // every fourth row the one above
        return rgb(static_cast<uint8_t>(6 * i), 100, static_cast<uint8_t>(250 - 6 * i));
    };
    const size_t before = PegRowCache::used();
    const size_t budget = PegRowCache::budget();
    PegBitmap* indexed = indexedOf(70, 20, colourAt);
    ASSERT_NE(indexed->rowIndex, nullptr);
    const auto drawAndExpect = [&](PegColour key) {
        paint([&](PegScreen& s, PegThing* t) { s.bitmap(t, {-3, 2}, indexed); }, 80);
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 67; ++x) {
                const PegColour c = colourAt(x + 3, y);
                ASSERT_EQ(at(x, y + 2), c == key ? 0xFFFFFFu : c) << x << "," << y;
            }
    };
    const size_t rowsBytes = 70 * 16 * sizeof(PegColour);  // 16 distinct rows
    const bool copies = copiesAtTheSecondDraw();
    for (int32_t draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        drawAndExpect(0x1000000);  // no key
        EXPECT_EQ(PegRowCache::used(), before + (copies && draw > 0 ? rowsBytes : 0));
    }
    setTransparentColour(indexed, colourAt(5, 0));
    drawAndExpect(colourAt(5, 0));
    EXPECT_EQ(PegRowCache::used(), before + (copies ? rowsBytes : 0));
    PegRowCache::setBudget(rowsBytes - 1);  // too small to keep the picture
    EXPECT_EQ(PegRowCache::used(), before);
    drawAndExpect(colourAt(5, 0));
    EXPECT_EQ(PegRowCache::used(), before);
    PegRowCache::setBudget(budget);
    drawAndExpect(colourAt(5, 0));
    EXPECT_EQ(PegRowCache::used(), before + (copies ? rowsBytes : 0));
    deleteBitmap(indexed);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, AnIndexedPictureIsKeptOnceItsFormsShareOfItHasBeenDrawn) {
    // Drawn whole again and again without a tick, once or twice a pass: kept at the pass whose draw
    // brings the form's sixteenths of it (from the second draw on) and its share within one pass,
    // none before, and drawn the same either way. The forms whose lookup is only a little slower
    // keep no picture drawn once a pass, as a screen's background is.
    const uint16_t after = blitKernels().copyAfter;
    const uint16_t inPass = blitKernels().copyInPass;
    const auto colourAt = [](int32_t x, int32_t y) { return rgb(static_cast<uint8_t>((5 * x + y) % 64 * 4), 30, 200); };
    for (const int32_t drawsAPass : {1, 2}) {
        SCOPED_TRACE(std::to_string(drawsAPass) + " draws a pass");
        PegBitmap* picture = indexedOf(48, 20, colourAt);
        ASSERT_EQ(picture->rowIndex, nullptr);
        const size_t before = PegRowCache::used();
        const uint64_t pixels = 48 * 20;
        int32_t keptAt = 0;  // none
        auto* painter = new Painter(PegRectangle::sized(0, 0, 48, 20), [&](PegScreen& s, PegThing* t) {
            for (int32_t i = 0; i < drawsAPass; ++i) s.bitmap(t, {0, 0}, picture);
        });
        kit.manager().add(painter, false);
        for (int32_t pass = 1; pass <= 40; ++pass) {
            kit.screen().invalidate(PegRectangle::sized(0, 0, 48, 20));
            kit.manager().draw();
            ASSERT_EQ(at(7, 3), colourAt(7, 3)) << pass;
            ASSERT_EQ(at(47, 19), colourAt(47, 19)) << pass;
            if (keptAt == 0 && PegRowCache::used() != before) keptAt = pass;
        }
        int32_t expected = 0;
        for (int32_t pass = 1; after != 0 && pass <= 40 && expected == 0; ++pass)
            for (int32_t i = 1; i <= drawsAPass && expected == 0; ++i) {
                const auto draws = static_cast<uint64_t>((pass - 1) * drawsAPass + i);
                if (draws >= 2 && pixels * draws >= pixels / 16 * after &&
                    pixels * static_cast<uint64_t>(i) >= pixels / 16 * inPass)
                    expected = pass;
            }
        EXPECT_EQ(keptAt, expected) << blitPathName(GetParam());
        if (drawsAPass == 2) {
            EXPECT_NE(keptAt, 0) << "every form keeps pictures drawn over and over";
        } else if (after > 16) {
            EXPECT_EQ(keptAt, 0) << "a form whose lookup is a little slower keeps no picture drawn once a pass";
        }
        PegThing::destroy(painter);
        deleteBitmap(picture);
        EXPECT_EQ(PegRowCache::used(), before);
    }
}

TEST_P(PegScreenFormTest, IndexesInMemoryFreedAndUsedAgainDrawAsTheyAreNow) {
    // Indexes in memory of the test's own, each time drawn twice (kept where the form copies):
    // freed as the pool frees them and filled again, then of another shape without being freed;
    // each time the pixels drawn are the ones there now.
    const size_t before = PegRowCache::used();
    std::vector<uint8_t> indexes(40 * 16);
    std::array<PegColour, 256> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7);
    PegBitmap record;
    record.bitsPerPixel = 8;
    record.flags = kBitmapOwnPalette;
    record.paletteAlpha = PegBitmap::PaletteAlpha::kOpaque;
    record.pixels = indexes.data();
    record.palette = palette.data();
    struct Shape {
        int32_t width, height, shift;
        bool freed;  // after its draws
    };
    for (const Shape shape : {Shape{40, 16, 0, true}, Shape{40, 16, 50, false}, Shape{20, 32, 100, true}}) {
        SCOPED_TRACE("shift " + std::to_string(shape.shift));
        record.width = static_cast<uint16_t>(shape.width);
        record.height = static_cast<uint16_t>(shape.height);
        const auto indexAt = [&](int32_t x, int32_t y) {
            return static_cast<uint8_t>((x + 3 * y + shape.shift) % 256);
        };
        for (int32_t y = 0; y < shape.height; ++y)
            for (int32_t x = 0; x < shape.width; ++x) indexes[static_cast<size_t>(y * shape.width + x)] = indexAt(x, y);
        for (int32_t draw = 0; draw < 2; ++draw) {
            paint([&](PegScreen& s, PegThing* t) { s.bitmap(t, {0, 0}, &record); }, 48);
            for (int32_t y = 0; y < shape.height; ++y)
                for (int32_t x = 0; x < shape.width; ++x)
                    ASSERT_EQ(at(x, y), palette[indexAt(x, y)]) << x << "," << y << " draw " << draw;
        }
        if (shape.freed) PegRowCache::forget(indexes.data());
    }
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, TheRowCacheHoldsTheManyPicturesOfAScreenWithinItsBudget) {
    // 150 small pictures, each drawn twice, are all kept by the forms that copy (the screen's
    // pictures are not counted out), and go with their pixels.
    const size_t before = PegRowCache::used();
    const auto colourOf = [](int32_t i) {
        return rgb(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i));
    };
    std::vector<PegBitmap*> pictures;
    for (int32_t p = 0; p < 150; ++p) {
        pictures.push_back(indexedOf(32, 24, [&](int32_t x, int32_t y) { return colourOf((x + 5 * y + p) % 64); }));
        ASSERT_EQ(pictures.back()->rowIndex, nullptr);
    }
    const size_t bytes = pictures.size() * 32 * 24 * sizeof(PegColour);
    ASSERT_LE(before + bytes, PegRowCache::budget());
    paintTwiceInRows(pictures, 25, 32, 24, 800);
    EXPECT_EQ(PegRowCache::used(), before + (copiesAtTheSecondDraw() ? bytes : 0));
    EXPECT_EQ(at(32 + 3, 24 + 2), colourOf((3 + 5 * 2 + 26) % 64));
    EXPECT_EQ(at(24 * 32 + 31, 5 * 24 + 23), colourOf((31 + 5 * 23 + 149) % 64));
    for (PegBitmap* b : pictures) deleteBitmap(b);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, CopiesDrawTheirOwnPixelsInPagesTakenAgainAndBeyondTheirFirstStretch) {
    // Copies of one to eight pages, more than the first stretch of pages holds, half of them dropped and
    // others of other sizes made in their pages: every picture draws its own pixels throughout.
    const size_t before = PegRowCache::used();
    const size_t budget = PegRowCache::budget();
    PegRowCache::setBudget(before + (size_t{2} << 20));
    struct Shape {
        int16_t width;
        int16_t height;
    };
    const Shape shapes[] = {{64, 16}, {50, 30}, {100, 40}, {120, 64}};  // 1, 2, 4 and 8 pages
    const auto colourOf = [](int32_t p, int32_t x, int32_t y) {
        return rgb(static_cast<uint8_t>((x + 3 * y + 5 * p) % 64 * 4), static_cast<uint8_t>(p * 9), 40);
    };
    std::vector<PegBitmap*> pictures(36, nullptr);
    std::vector<int32_t> kinds(36, 0);
    const auto make = [&](int32_t p, int32_t kind) {
        const Shape shape = shapes[kind % 4];
        kinds[p] = kind;
        pictures[p] = indexedOf(shape.width, shape.height, [&](int32_t x, int32_t y) { return colourOf(kind, x, y); });
    };
    const auto drawAll = [&] {
        paintTwiceInRows(pictures, 6, 128, 80, 768);
        for (int32_t p = 0; p < 36; ++p) {
            const Shape shape = shapes[kinds[p] % 4];
            for (int32_t y = 0; y < shape.height; ++y)
                for (int32_t x = 0; x < shape.width; ++x)
                    ASSERT_EQ(at(p % 6 * 128 + x, p / 6 * 80 + y), colourOf(kinds[p], x, y))
                        << p << ": " << x << "," << y;
        }
    };
    for (int32_t p = 0; p < 36; ++p) make(p, p);
    drawAll();
    size_t bytes = 0;
    for (const Shape& shape : shapes) bytes += 9 * size_t(shape.width) * size_t(shape.height) * sizeof(PegColour);
    EXPECT_EQ(PegRowCache::used(), before + (copiesAtTheSecondDraw() ? bytes : 0));
    for (int32_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int32_t p = round % 2; p < 36; p += 2) {
            deleteBitmap(pictures[p]);
            make(p, p + round);
        }
        drawAll();
    }
    for (PegBitmap* b : pictures) deleteBitmap(b);
    EXPECT_EQ(PegRowCache::used(), before);
    PegRowCache::setBudget(budget);
}

TEST_P(PegScreenFormTest, PicturesThatOverflowTheRowCacheTogetherDoNotPushEachOtherOutPassAfterPass) {
    // Three pictures drawn in every pass, room for two: the two kept stay and the third is drawn
    // from its indexes, instead of each copy pushing out the one the pass draws next. Once the two
    // have not been drawn for two passes and two of the kit's ticks, the third takes their room.
    overflowTheRowCacheInPasses(false);
}

TEST_P(PegScreenFormTest, PicturesThatOverflowTheRowCacheInAPassEachOfAFrameDoNotPushEachOtherOut) {
    // The same when each picture is drawn in a pass of its own, as a frame of several passes
    // draws them: no copy is made again, frame after frame.
    overflowTheRowCacheInPasses(true);
}

void PegScreenFormTest::overflowTheRowCacheInPasses(bool passEach) {
    const size_t before = PegRowCache::used();
    const size_t budget = PegRowCache::budget();
    const auto colourOf = [](int32_t i) {
        return rgb(static_cast<uint8_t>(i * 11), static_cast<uint8_t>(200 - i), static_cast<uint8_t>(i * 3));
    };
    std::vector<PegBitmap*> pictures;
    for (int32_t p = 0; p < 3; ++p)
        pictures.push_back(indexedOf(32, 24, [&](int32_t x, int32_t y) { return colourOf((x + 5 * y + 7 * p) % 64); }));
    const size_t pictureBytes = 32 * 24 * sizeof(PegColour);
    PegRowCache::setBudget(before + 2 * pictureBytes + pictureBytes / 2);
    const size_t copiesBefore = PegRowCache::copies();
    const bool copies = copiesAtTheSecondDraw();
    std::vector<int32_t> shown;
    const PegRectangle area = paint(
        [&](PegScreen& s, PegThing* t) {
            for (int32_t p : shown) s.bitmap(t, {static_cast<int16_t>(p * 32), 0}, pictures[p]);
        },
        96);
    const auto drawPass = [&](std::initializer_list<int32_t> drawn) {
        shown = drawn;
        kit.screen().invalidate(area);
        kit.manager().draw();
        for (int32_t p : drawn) {
            ASSERT_EQ(at(p * 32 + 3, 2), colourOf((3 + 5 * 2 + 7 * p) % 64)) << p;
            ASSERT_EQ(at(p * 32 + 31, 23), colourOf((31 + 5 * 23 + 7 * p) % 64)) << p;
        }
    };
    for (int32_t frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (passEach) {
            for (const int32_t p : {0, 1, 2}) drawPass({p});
        } else {
            drawPass({0, 1, 2});
        }
        EXPECT_EQ(PegRowCache::copies() - copiesBefore, copies && frame > 0 ? 2u : 0u);
        EXPECT_EQ(PegRowCache::used(), before + (copies && frame > 0 ? 2 * pictureBytes : 0));
    }
    drawPass({2});
    drawPass({2});
    EXPECT_EQ(PegRowCache::copies() - copiesBefore, copies ? 2u : 0u);  // drawn since the last ticks
    kit.queue().timerTick();
    kit.queue().timerTick();
    drawPass({2});
    EXPECT_EQ(PegRowCache::copies() - copiesBefore, copies ? 3u : 0u);
    EXPECT_EQ(PegRowCache::used(), before + (copies ? 2 * pictureBytes : 0));
    PegRowCache::setBudget(budget);
    for (PegBitmap* b : pictures) deleteBitmap(b);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, ACopyGoesOnceTheKitsTicksOfAWhileDrawLessThanItsPictureFromIt) {
    // A picture drawn whole stays kept tick after tick; once the kit's ticks of a while draw
    // only a small piece of it, its copy goes, and small pieces drawn now and then make none again,
    // nor does a whole draw in each of two whiles: two within one do.
    const size_t before = PegRowCache::used();
    const size_t copiesBefore = PegRowCache::copies();
    const auto colourAt = [](int32_t x, int32_t y) { return rgb(static_cast<uint8_t>((x + 3 * y) % 64 * 4), 90, 100); };
    PegBitmap* picture = indexedOf(70, 20, colourAt);
    ASSERT_EQ(picture->rowIndex, nullptr);
    const size_t bytes = copiesAtTheSecondDraw() ? 70 * 20 * sizeof(PegColour) : 0;
    showAtTopLeft(picture);
    const auto draw = [&](int32_t size) {  // the part of size x size at the top left
        redrawTopLeft(size);
        ASSERT_EQ(at(5, 6), colourAt(5, 6));
    };
    const auto ticks = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) kit.queue().timerTick();
    };
    draw(80);
    draw(80);
    EXPECT_EQ(PegRowCache::used(), before + bytes);
    for (int32_t window = 0; window < 3; ++window) {
        draw(80);
        ticks(PegRowCache::kRestTicks);
        EXPECT_EQ(PegRowCache::used(), before + bytes) << window;
    }
    draw(8);  // a piece: 64 of its 1,400 pixels, less than a sixteenth
    ticks(PegRowCache::kRestTicks - 1);
    EXPECT_EQ(PegRowCache::used(), before + bytes);
    ticks(1);
    EXPECT_EQ(PegRowCache::used(), before);
    for (int32_t i = 0; i < 2 * static_cast<int32_t>(PegRowCache::kRestTicks); ++i) {
        draw(3);  // 9 pixels a tick: less than a sixteenth of the picture in the ticks of a copy
        ticks(1);
    }
    EXPECT_EQ(PegRowCache::used(), before);
    EXPECT_EQ(PegRowCache::copies() - copiesBefore, bytes ? 1u : 0u);
    // A copy again takes two whole draws within its ticks: one in each of two makes none.
    for (int32_t window = 0; window < 2; ++window) {
        draw(80);
        EXPECT_EQ(PegRowCache::used(), before) << window;
        ticks(PegRowCache::kRestTicks);
    }
    draw(80);
    draw(80);
    EXPECT_EQ(PegRowCache::used(), before + bytes);  // drawn whole twice again: kept again
    EXPECT_EQ(PegRowCache::copies() - copiesBefore, bytes ? 2u : 0u);
    deleteBitmap(picture);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, APictureWhoseRowsRepeatIsCopiedAgainAtAWholeDrawWithinItsTicks) {
    // Five distinct rows of 40: a copy again costs fewer lookups than one whole draw, so a whole
    // draw within the ticks of a picture looked at before makes it, where distinct rows take two.
    const size_t before = PegRowCache::used();
    const auto colourAt = [](int32_t x, int32_t y) {
        return rgb(static_cast<uint8_t>(x % 32 * 8), 70, static_cast<uint8_t>(y / 8 * 40));
    };
    PegBitmap* picture = indexedOf(70, 40, colourAt);
    ASSERT_NE(picture->rowIndex, nullptr);
    const size_t bytes = copiesAtTheSecondDraw() ? 70 * 5 * sizeof(PegColour) : 0;
    showAtTopLeft(picture);
    const auto draw = [&] {
        redrawTopLeft(80);
        ASSERT_EQ(at(5, 33), colourAt(5, 33));
    };
    const auto ticks = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) kit.queue().timerTick();
    };
    draw();
    draw();
    EXPECT_EQ(PegRowCache::used(), before + bytes);
    ticks(2 * PegRowCache::kRestTicks);  // away: the copy goes
    EXPECT_EQ(PegRowCache::used(), before);
    draw();  // back: from the indexes first
    EXPECT_EQ(PegRowCache::used(), before);
    ticks(PegRowCache::kRestTicks);
    draw();  // once within these ticks
    EXPECT_EQ(PegRowCache::used(), before + bytes);
    deleteBitmap(picture);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, APictureNotDrawnForAWhileIsCopiedOnlyFromItsSecondDrawAgain) {
    // A screen shown again draws each picture once: a picture of a screen that was away is drawn
    // from its indexes first, as a new one is, whether it had a copy before or not.
    const size_t before = PegRowCache::used();
    const size_t copiesBefore = PegRowCache::copies();
    const auto colourAt = [](int32_t x, int32_t y) { return rgb(90, static_cast<uint8_t>((2 * x + y) % 64 * 4), 40); };
    PegBitmap* picture = indexedOf(70, 20, colourAt);
    const bool copies = copiesAtTheSecondDraw();
    const size_t bytes = copies ? 70 * 20 * sizeof(PegColour) : 0;
    showAtTopLeft(picture);
    const auto draw = [&] {
        redrawTopLeft(80);
        ASSERT_EQ(at(5, 6), colourAt(5, 6));
    };
    const auto away = [&] {  // another screen for longer than a copy's ticks
        for (uint32_t i = 0; i < 2 * PegRowCache::kRestTicks; ++i) kit.queue().timerTick();
    };
    draw();  // once, then away: no copy yet
    EXPECT_EQ(PegRowCache::used(), before);
    away();
    for (int32_t visit = 0; visit < 2; ++visit) {  // the first visit back after none, the second after a copy
        draw();
        EXPECT_EQ(PegRowCache::used(), before) << visit;
        draw();
        EXPECT_EQ(PegRowCache::used(), before + bytes) << visit;
        away();
        EXPECT_EQ(PegRowCache::used(), before) << visit;
    }
    EXPECT_EQ(PegRowCache::copies() - copiesBefore, copies ? 2u : 0u);
    deleteBitmap(picture);
}

TEST_P(PegScreenFormTest, EachCopyGoesAtTheLastOfItsOwnTicksWhereverThoseOfOthersFall) {
    // Two pictures copied three ticks apart, and a third first drawn once every count had ended:
    // each copy goes at the last of its own kRestTicks, not before, however the ticks of the
    // others fall.
    const size_t before = PegRowCache::used();
    const bool copies = copiesAtTheSecondDraw();
    const size_t bytes = copies ? 40 * 20 * sizeof(PegColour) : 0;
    const auto colourOf = [](int32_t p) {
        return [p](int32_t x, int32_t y) {
            return rgb(static_cast<uint8_t>((x + 3 * y + 11 * p) % 64 * 4), static_cast<uint8_t>(60 * p), 90);
        };
    };
    std::vector<PegBitmap*> pictures;
    for (int32_t p = 0; p < 3; ++p) {
        pictures.push_back(indexedOf(40, 20, colourOf(p)));
        ASSERT_EQ(pictures.back()->rowIndex, nullptr);
    }
    kit.manager().add(new Painter(PegRectangle::sized(0, 0, 120, 20),
                                  [&](PegScreen& s, PegThing* t) {
                                      for (int32_t p = 0; p < 3; ++p)
                                          s.bitmap(t, {static_cast<int16_t>(40 * p), 0}, pictures[p]);
                                  }),
                      false);
    const auto drawTwice = [&](int32_t p) {
        for (int32_t draw = 0; draw < 2; ++draw) {
            kit.screen().invalidate(PegRectangle::sized(40 * p, 0, 40, 20));
            kit.manager().draw();
            ASSERT_EQ(at(40 * p + 7, 5), colourOf(p)(7, 5)) << p;
        }
    };
    const auto ticks = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) kit.queue().timerTick();
    };
    struct Step {
        int32_t drawn;   // the picture drawn twice first, -1 none
        uint32_t ticks;  // then
        int32_t kept;    // copies kept after them
    };
    const Step steps[] = {
        {0, 3, 1},
        {1, PegRowCache::kRestTicks - 4, 2},  // the first's last tick but one
        {-1, 1, 1},                           // the first's last
        {-1, 2, 1},
        {-1, 1, 0},  // the second's last
        {-1, 2 * PegRowCache::kRestTicks, 0},
        {2, PegRowCache::kRestTicks - 1, 1},
        {-1, 1, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].drawn >= 0) drawTwice(steps[i].drawn);
        ticks(steps[i].ticks);
        EXPECT_EQ(PegRowCache::used(), before + static_cast<size_t>(steps[i].kept) * bytes) << "step " << i;
    }
    for (PegBitmap* b : pictures) deleteBitmap(b);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, ACopyMadeAfterAPicturesFirstDrawKeepsTheTicksOfTheCopy) {
    // A picture drawn once, copied three ticks later and drawn from once, then no more: its count
    // began again with the copy, so the copy's ticks are looked at, not the first draw's: it is kept
    // at the end of its first count (drawn from in it) and goes at the end of its second.
    const size_t before = PegRowCache::used();
    const size_t bytes = copiesAtTheSecondDraw() ? 40 * 20 * sizeof(PegColour) : 0;
    const auto colourOf = [](int32_t x, int32_t y) { return rgb(static_cast<uint8_t>((5 * x + y) % 64 * 4), 30, 200); };
    PegBitmap* picture = indexedOf(40, 20, colourOf);
    ASSERT_EQ(picture->rowIndex, nullptr);
    kit.manager().add(new Painter(PegRectangle::sized(0, 0, 40, 20),
                                  [&](PegScreen& s, PegThing* t) {
                                      s.bitmap(t, {0, 0}, picture);
                                  }),
                      false);
    const auto draw = [&] {
        kit.screen().invalidate(PegRectangle::sized(0, 0, 40, 20));
        kit.manager().draw();
        ASSERT_EQ(at(7, 5), colourOf(7, 5));
    };
    const auto ticks = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) kit.queue().timerTick();
    };
    draw();
    ticks(3);
    draw();
    draw();
    EXPECT_EQ(PegRowCache::used(), before + bytes);
    ticks(2 * PegRowCache::kRestTicks - 1);
    EXPECT_EQ(PegRowCache::used(), before + bytes);
    ticks(1);
    EXPECT_EQ(PegRowCache::used(), before);
    deleteBitmap(picture);
}

TEST_P(PegScreenFormTest, ASlidesDrawsMakeNoCopyAndTheCopiesKeptStayAsAtRest) {
    // Two pictures drawn twice a pass: the first until it is kept, at rest; then both for a
    // slide's passes and ticks, where the second makes no copy and the first stays kept; at rest
    // again the second is kept as the first was. The pixels drawn are the pictures' throughout.
    const size_t before = PegRowCache::used();
    const size_t copiesBefore = PegRowCache::copies();
    const auto colourOf = [](int32_t p, int32_t x, int32_t y) {
        return rgb(static_cast<uint8_t>((5 * x + y) % 64 * 4), static_cast<uint8_t>(p * 90), 200);
    };
    PegBitmap* pictures[2] = {indexedOf(48, 20, [&](int32_t x, int32_t y) { return colourOf(0, x, y); }),
                              indexedOf(48, 20, [&](int32_t x, int32_t y) { return colourOf(1, x, y); })};
    const size_t bytes = 48 * 20 * sizeof(PegColour);
    bool second = false;
    kit.manager().add(new Painter(PegRectangle::sized(0, 0, 48, 40),
                                  [&](PegScreen& s, PegThing* t) {
                                      for (int32_t draw = 0; draw < 2; ++draw) {
                                          s.bitmap(t, {0, 0}, pictures[0]);
                                          if (second) s.bitmap(t, {0, 20}, pictures[1]);
                                      }
                                  }),
                      false);
    const auto pass = [&] {
        kit.screen().invalidate(PegRectangle::sized(0, 0, 48, 40));
        kit.manager().draw();
        ASSERT_EQ(at(7, 3), colourOf(0, 7, 3));
        if (second) {
            ASSERT_EQ(at(47, 39), colourOf(1, 47, 19));
        }
    };
    const bool copies = blitKernels().copyAfter != 0;
    // At rest: kept within a few passes where the form copies.
    for (int32_t i = 0; i < 40 && PegRowCache::used() == before; ++i) pass();
    EXPECT_EQ(PegRowCache::used(), before + (copies ? bytes : 0));
    second = true;
    PegRowCache::beginSlide();
    for (uint32_t i = 0; i < 3 * PegRowCache::kRestTicks; ++i) {
        pass();
        kit.queue().timerTick();
    }
    PegRowCache::endSlide();
    EXPECT_EQ(PegRowCache::used(), before + (copies ? bytes : 0));
    EXPECT_EQ(PegRowCache::copies() - copiesBefore, copies ? 1u : 0u);
    for (int32_t i = 0; i < 40 && PegRowCache::used() <= before + bytes; ++i) pass();
    EXPECT_EQ(PegRowCache::used(), before + (copies ? 2 * bytes : 0));
    for (PegBitmap* b : pictures) deleteBitmap(b);
    EXPECT_EQ(PegRowCache::used(), before);
}

TEST_P(PegScreenFormTest, TopByteBlendsOverWhatLiesBelow) {
    Bitmap alpha =
        makeBitmap(32, 16, [](int32_t x, int32_t) { return (static_cast<uint32_t>(x * 8) << 24) | 0xFF0000; });
    const PegRectangle area = paint([&](PegScreen& s, PegThing* t) {
        for (int32_t x = 0; x < 64; x += 8)
            s.rectangle(t, PegRectangle::of(x, 0, x + 3, 63), {0, 0x000000, kFillPlain}, 0);
        s.rectangle(t, PegRectangle::of(4, 4, 59, 27), {0, 0x990000FF, kFillPlain}, 0);  // t = 153
        s.bitmap(t, {16, 36}, &alpha.record);
        s.line(t, 0, 60, 63, 60, {0x80FF0000, 0, 0}, 2);
    });
    // t = 153: blue x 102 / 255 + below x 153 / 255, each term truncated.
    EXPECT_EQ(at(5, 10), rgb(153, 153, 102 + 153));  // over white
    EXPECT_EQ(at(8, 10), rgb(0, 0, 102));            // over black
    EXPECT_EQ(at(16, 40), 0xFF0000u);                // t = 0
    EXPECT_EQ(at(47, 40), rgb(255, 248, 248));       // t = 248 over white
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-blending", kit.screen(), area));
}

TEST_P(PegScreenFormTest, DropShadowAndGreyedEffects) {
    Bitmap keyed = makeBitmap(20, 20, [](int32_t x, int32_t y) {
        return (x >= 4 && x < 16 && y >= 4 && y < 16) ? rgb(200, 40, 40) : 0xFFFFFF;
    });
    keyed.record.flags = kBitmapHasTransparentColour;
    keyed.record.transparentColour = 0xFFFFFF;
    const PegRectangle area = paint([&](PegScreen& s, PegThing* t) {
        s.rectangle(t, PegRectangle::of(0, 0, 63, 63), {0, 0x303030, kFillPlain}, 0);
        s.bitmapEffect(t, {4, 4}, &keyed.record, kEffectDropShadow);
        s.bitmapEffect(t, {36, 4}, &keyed.record, kEffectGreyed);
        s.bitmapEffect(t, {4, 36}, &keyed.record, kEffectNone);
    });
    // The shadow shows at +2, +2 past the shape's corner, blended with t = 0x7D over the grey.
    EXPECT_EQ(at(4 + 17, 4 + 17), blend(0x7DD9D9D9, 0x303030));
    EXPECT_EQ(at(4 + 16, 4 + 16), blend(0x7DD9D9D9, blend(0x7DD9D9D9, 0x303030)));
    EXPECT_EQ(at(4 + 8, 4 + 8), rgb(200, 40, 40));
    const uint8_t grey = static_cast<uint8_t>((200 + 40 + 40) / 3 * 100 / 255 + 140);
    EXPECT_EQ(at(36 + 8, 4 + 8), rgb(grey, grey, grey));
    EXPECT_EQ(at(36 + 1, 4 + 1), 0x303030u);
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-effects", kit.screen(), area));
}

// The calibration target's kind: 8 bits with its own palette and index 255 transparent.
TEST_P(PegScreenFormTest, EightBitBitmapsThroughTheirPaletteWithATransparentIndex) {
    std::vector<uint8_t> indices(22 * 22, 255);
    for (int32_t i = 0; i < 22; ++i) {
        indices[static_cast<size_t>(i) * 22 + i] = 1;
        indices[static_cast<size_t>(i) * 22 + 21 - i] = 2;
        indices[static_cast<size_t>(11) * 22 + i] = 3;
    }
    PegColour palette[256] = {};
    palette[1] = 0xFF0000;
    palette[2] = 0x0000FF;
    palette[3] = 0x008000;
    PegBitmap own;
    own.flags = kBitmapOwnPalette | kBitmapHasTransparentColour;
    own.bitsPerPixel = 8;
    own.width = 22;
    own.height = 22;
    own.transparentColour = 255;
    own.pixels = indices.data();
    own.palette = palette;
    PegBitmap screenPalette = own;
    screenPalette.flags = kBitmapHasTransparentColour;  // the screen's default palette
    const PegRectangle area = paint([&](PegScreen& s, PegThing* t) {
        s.bitmap(t, {4, 4}, &own);
        s.bitmap(t, {34, 34}, &screenPalette);
    });
    EXPECT_EQ(at(4, 4), 0xFF0000u);
    EXPECT_EQ(at(5, 4), 0xFFFFFFu);
    EXPECT_EQ(at(34, 34), 0x800000u);  // entry 1 of the default palette
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-palette-8", kit.screen(), area));
}

TEST_F(PegScreenTest, DrawToBitmapAndCapture) {
    PegScreen& screen = kit.screen();
    EXPECT_EQ(screen.createBitmap(0, 10, true), nullptr);
    EXPECT_EQ(screen.createBitmap(10, 0, false), nullptr);
    PegBitmap* bitmap = screen.createBitmap(24, 24, true);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->row32(23)[23], 0xFFFFFEu);
    // A panel that is not on screen draws into the bitmap.
    Painter panel(PegRectangle::sized(0, 0, 24, 24), [](PegScreen& s, PegThing* t) {
        s.circle(t, 11, 11, 10, {0x000000, 0xFF8000, kFillPlain}, 2);
        s.line(t, 0, 23, 23, 0, {0x0000FF, 0, 0}, 1);
    });
    screen.beginDrawToBitmap(&panel, bitmap);
    panel.draw();
    screen.endDrawToBitmap(bitmap);
    EXPECT_EQ(kit.display().presentCount(), 0);  // nothing of it reached the screen
    EXPECT_EQ(bitmap->row32(11)[11], 0xFF8000u);
    EXPECT_EQ(bitmap->row32(0)[0], 0xFFFFFEu);

    PegCapture capture;
    const PegRectangle area = paint([&](PegScreen& s, PegThing* t) {
        s.rectangle(t, PegRectangle::of(0, 0, 31, 31), {0, 0x80C0FF, kFillPlain}, 0);
        s.bitmap(t, {4, 4}, bitmap);
        s.capture(capture, PegRectangle::of(0, 0, 31, 31));
        s.bitmap(t, {32, 32}, &capture.bitmap);
    });
    EXPECT_EQ(capture.rectangle, PegRectangle::of(0, 0, 31, 31));
    EXPECT_EQ(at(4, 4), 0x80C0FFu);
    EXPECT_EQ(at(32 + 15, 32 + 15), at(15, 15));
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "peg-draw-to-bitmap", kit.screen(), area));
    // A capture is cut to the screen.
    screen.capture(capture, PegRectangle::of(790, 470, 900, 500));
    EXPECT_EQ(capture.rectangle, PegRectangle::of(790, 470, 799, 479));
    EXPECT_EQ(capture.bitmap.width, 10);
    screen.freeBitmap(bitmap);
}

TEST_F(PegScreenTest, ACaptureTakenAgainHoldsTheNewRowsAndWhetherOneOfThemBlends) {
    // Each pixel of the frame buffer differs; one capture is taken again and again, of other sizes.
    PegColour* const* rows = kit.screen().scanLines();
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x) rows[y][x] = rgb(static_cast<uint8_t>(4 * x), static_cast<uint8_t>(6 * y), 7);
    rows[30][45] = 0x80123456;  // laid as it came: it would blend
    struct Case {
        PegRectangle rect;
        bool opaque;
    };
    const Case cases[] = {
        {PegRectangle::of(0, 0, 40, 20), true},     // wider than long
        {PegRectangle::of(40, 25, 50, 35), false},  // smaller, over the blending pixel
        {PegRectangle::of(3, 2, 5, 39), true},      // narrow and long
        {PegRectangle::of(45, 30, 45, 30), false},  // the blending pixel alone
        {PegRectangle::of(10, 10, 59, 29), true},
    };
    PegCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top));
        kit.screen().capture(capture, c.rect);
        ASSERT_EQ(capture.rectangle, c.rect);
        ASSERT_EQ(capture.bitmap.width, c.rect.width());
        ASSERT_EQ(capture.bitmap.height, c.rect.height());
        ASSERT_EQ(capture.pixels.size(), static_cast<size_t>(c.rect.width()) * c.rect.height());
        EXPECT_EQ(capture.bitmap.drawsOpaque(), c.opaque);
        for (int32_t y = 0; y < c.rect.height(); ++y)
            for (int32_t x = 0; x < c.rect.width(); ++x)
                ASSERT_EQ(capture.bitmap.row32(y)[x], at(c.rect.left + x, c.rect.top + y)) << x << "," << y;
    }
}

TEST_F(PegScreenTest, APassThatInvalidatesNothingPresentsNothing) {
    kit.settle();
    kit.display().clearPresented();
    PegScreen& screen = kit.screen();
    screen.beginDraw(&kit.manager());
    screen.rectangle(&kit.manager(), PegRectangle::of(0, 0, 10, 10), {0, 0xFF0000, kFillPlain}, 0);
    screen.endDraw();
    EXPECT_EQ(kit.display().presentCount(), 0);
    EXPECT_EQ(at(5, 5), 0x000000u);  // clipped to the empty invalid area
}

TEST_F(PegScreenTest, NestedPassesPresentOnceTheInvalidAreaCutToTheScreen) {
    PegScreen& screen = kit.screen();
    kit.display().clearPresented();
    screen.invalidate(PegRectangle::of(-20, -20, 900, 600));
    EXPECT_EQ(screen.invalidArea(), PegRectangle::of(0, 0, 799, 479));
    auto* child = new Painter(PegRectangle::of(700, 400, 799, 479), [](PegScreen& s, PegThing* t) {
        s.rectangle(t, PegRectangle::of(700, 400, 900, 600), {0, 0x00FF00, kFillPlain}, 0);
    });
    kit.manager().add(child, false);
    kit.manager().draw();
    EXPECT_EQ(kit.display().presentCount(), 1);
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{0, 0, 800, 480}));
    EXPECT_EQ(at(799, 479), 0x00FF00u);
    EXPECT_TRUE(screen.invalidArea().isEmpty());
    // An invalid area only partly on the screen presents that part.
    kit.display().clearPresented();
    screen.invalidate(PegRectangle::of(780, 470, 1000, 1000));
    kit.manager().draw();
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{780, 470, 20, 10}));
}

// Within an open pass, the presentation manager's pass draws the invalid area; a later one draws
// only what became invalid after it (a change drawn off the screen before it is shown, as a slide
// takes its snapshot), and the outermost end presents both once.
TEST_F(PegScreenTest, APassWithinAnotherDrawsOnlyWhatBecameInvalidAfterTheLastOneDrew) {
    PegScreen& screen = kit.screen();
    std::vector<char> drawn;
    PegColour rightColour = 0x0000FF;
    auto* left = new Painter(PegRectangle::of(0, 0, 99, 99), [&](PegScreen& s, PegThing* t) {
        drawn.push_back('l');
        s.rectangle(t, PegRectangle::of(0, 0, 99, 99), {0, 0xFF0000, kFillPlain}, 0);
    });
    auto* right = new Painter(PegRectangle::of(200, 0, 299, 99), [&](PegScreen& s, PegThing* t) {
        drawn.push_back('r');
        s.rectangle(t, PegRectangle::of(200, 0, 299, 99), {0, rightColour, kFillPlain}, 0);
    });
    kit.manager().add(left, false);
    kit.manager().add(right, false);
    kit.settle();
    kit.display().clearPresented();
    drawn.clear();
    screen.beginDraw(nullptr);
    screen.invalidate(PegRectangle::of(0, 0, 299, 99));
    kit.manager().draw();
    EXPECT_EQ(drawn, (std::vector<char>{'l', 'r'}));
    rightColour = 0x00FF00;
    screen.invalidate(PegRectangle::of(200, 0, 299, 99));
    kit.manager().draw();
    EXPECT_EQ(drawn, (std::vector<char>{'l', 'r', 'r'}));
    EXPECT_EQ(kit.display().presentCount(), 0);
    screen.endDraw();
    EXPECT_EQ(kit.display().presentCount(), 1);
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{0, 0, 300, 100}));
    EXPECT_EQ(at(50, 50), 0xFF0000u);
    EXPECT_EQ(at(250, 50), 0x00FF00u);
    EXPECT_EQ(at(150, 50), 0x000000u);  // the manager's background between them
    EXPECT_TRUE(screen.invalidArea().isEmpty());
    // The next outermost pass draws what is invalid again, and presents that alone.
    kit.display().clearPresented();
    screen.invalidate(PegRectangle::of(0, 0, 99, 99));
    kit.manager().draw();
    EXPECT_EQ(drawn, (std::vector<char>{'l', 'r', 'r', 'l'}));
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{0, 0, 100, 100}));
}

// While drawing is held a pass draws nothing and keeps the invalid area, and a pass under way
// when the hold begins draws no further thing; the first pass after the release draws it all.
TEST_F(PegScreenTest, HeldDrawingKeepsWhatBecameInvalidForThePassAfterTheRelease) {
    struct Release {
        ~Release() { PegScreen::holdDrawing(false); }
    } release;
    PegScreen& screen = kit.screen();
    std::vector<char> drawn;
    bool holds = true;
    auto* holder = new Painter(PegRectangle::of(0, 0, 49, 49), [&](PegScreen& s, PegThing* t) {
        drawn.push_back('h');
        s.rectangle(t, PegRectangle::of(0, 0, 49, 49), {0, 0xFF0000, kFillPlain}, 0);
        if (holds) PegScreen::holdDrawing(true);
        holds = false;
    });
    auto* other = new Painter(PegRectangle::of(100, 0, 149, 49), [&](PegScreen& s, PegThing* t) {
        drawn.push_back('o');
        s.rectangle(t, PegRectangle::of(100, 0, 149, 49), {0, 0x0000FF, kFillPlain}, 0);
    });
    kit.manager().add(holder, false);
    kit.manager().add(other, false);  // drawn after the holder
    kit.display().clearPresented();
    screen.invalidate(PegRectangle::of(0, 0, 149, 49));
    kit.manager().draw();
    EXPECT_EQ(drawn, std::vector<char>{'h'});
    EXPECT_TRUE(PegScreen::isDrawingHeld());
    EXPECT_EQ(kit.display().presentCount(), 0);
    EXPECT_EQ(screen.invalidArea(), PegRectangle::of(0, 0, 149, 49));
    screen.invalidate(PegRectangle::of(200, 100, 209, 109));
    kit.manager().draw();
    EXPECT_EQ(drawn, std::vector<char>{'h'});
    EXPECT_EQ(kit.display().presentCount(), 0);
    EXPECT_EQ(screen.invalidArea(), PegRectangle::of(0, 0, 209, 109));

    PegScreen::holdDrawing(false);
    kit.manager().draw();
    EXPECT_EQ(drawn, (std::vector<char>{'h', 'h', 'o'}));
    EXPECT_EQ(kit.display().presentCount(), 1);
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{0, 0, 210, 110}));
    EXPECT_EQ(at(120, 10), 0x0000FFu);
    EXPECT_TRUE(screen.invalidArea().isEmpty());
}

TEST_F(PegScreenTest, IntensityIsKeptOutOfTheFrameBufferAndAppliedToScreenshots) {
    paint([](PegScreen& s, PegThing* t) {
        s.rectangle(t, PegRectangle::of(0, 0, 9, 9), {0, 0x804020, kFillPlain}, 0);
    });
    kit.display().clearPresented();
    kit.screen().setIntensity(50);
    EXPECT_EQ(kit.screen().intensity(), 50);
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{0, 0, 800, 480}));  // redrawn whole
    EXPECT_EQ(at(5, 5), 0x804020u);
    testsupport::TempDir dir;
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(writePng(path, kit.screen().frameBuffer(), 800, 480, 800, PegRectangle::of(0, 0, 9, 9), 50));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::vector<PegColour> half(100, 0x402010);
    EXPECT_TRUE(
        testsupport::matchesReference(dir.path(), "shot", half.data(), 10, 10, 10, PegRectangle::of(0, 0, 9, 9)));
    EXPECT_FALSE(writePng(dir.file("missing/x.png"), half.data(), 10, 10, 10, PegRectangle::of(0, 0, 9, 9)));
}

TEST(L8Screen, PaletteSizeFollowsTheEntriesSet) {
    L8Screen screen(PegRectangle::sized(0, 0, 16, 16));
    EXPECT_EQ(screen.paletteSize(), 256);  // the default palette
    std::vector<uint8_t> rgbs(16 * 3, 0x10);
    screen.setPalette(0, 16, rgbs.data());
    EXPECT_EQ(screen.paletteSize(), 16);
    screen.setPalette(240, 16, rgbs.data());
    EXPECT_EQ(screen.paletteSize(), 256);
    EXPECT_EQ(screen.palette()[240], 0x101010u);
}

TEST(L8Screen, FrameBufferTakesTheNearestEntryAtTheEndOfAPass) {
    L8Screen screen(PegRectangle::sized(0, 0, 16, 16));
    PegThing root(PegRectangle::sized(0, 0, 16, 16));
    screen.invalidate(root.realRect());
    screen.beginDraw(&root);
    screen.rectangle(&root, root.realRect(), {0, 0xFE0101, kFillPlain}, 0);
    screen.endDraw();
    EXPECT_EQ(screen.linearBuffer()[0], 9);  // bright red of the standard colours
}

}  // namespace peg_tests
