#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "peg/pegcolour.h"
#include "peg/pegfont.h"
#include "peg/pegscreen.h"
#include "support/uikit.h"

namespace peg_tests {

using namespace peg;

const std::string kTextReferences = TQX_SOURCE_DIR "/tests/platform/peg/ref";

TEST(PegTextDecoding, BytesAndReferences) {
    struct Case {
        std::string text;
        uint32_t code;
        size_t used;
    };
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xE9", 0xE9, 1},                    // Latin-1
        {"\x80", 0x20AC, 1},                  // the euro sign
        {"\x85", 0x2026, 1},                  // the ellipsis of "&hellip;"
        {"\x95", 0x2022, 1},                  // the bullet of "&bull;"
        {"\x99", 0x2122, 1},                  // the trade mark of "&trade;"
        {"\x81", 0x81, 1},                    // no character of the code page
        {"&#8364;", 0x20AC, 7},               //
        {"&#1040;x", 0x0410, 7},              // Cyrillic A, then more text
        {"&#0065;", 'A', 7},                  // leading zeros
        {"&#65535;", 0xFFFF, 8},              // the last code a page can hold
        {"&#65536;", kNoCharacter, 8},        // beyond 16 bits: no page holds it
        {"&#4294967296;", kNoCharacter, 13},  // ten digits, beyond 32 bits
        {"&#12345678901;", '&', 1},           // eleven digits: no reference
        {"&#;", '&', 1},                      // no digit
        {"&#65", '&', 1},                     // no ";"
        {"&#6a;", '&', 1},
        {"&65;", '&', 1},
    };
    for (const Case& c : cases) {
        size_t used = 0;
        EXPECT_EQ(decodeCharacter(c.text.data(), c.text.size(), used), c.code) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
    // A reference cut by the length is read byte by byte.
    size_t used = 0;
    EXPECT_EQ(decodeCharacter("&#65;", 4, used), uint32_t{'&'});
    EXPECT_EQ(used, 1u);
}

// A hand-made font of two pages: "?".."C" in three lines of one byte ("?" columns 0-2, "@"
// none, "A" 3-4, "B" 5, "C" none), then "x" in one line (columns 0-3).
struct TinyFont {
    const uint16_t offsets[6] = {0, 3, 3, 5, 6, 6};
    const uint8_t data[3] = {0b11111000, 0b11101100, 0b01010100};
    const uint16_t offsetsX[2] = {0, 4};
    const uint8_t dataX[1] = {0xF0};
    PegFont pageX{0, 1, 0, 1, 1, 'x', 'x', offsetsX, nullptr, dataX, sizeof dataX};
    PegFont first{0, 3, 0, 3, 1, '?', 'C', offsets, &pageX, data, sizeof data};
};

class PegTextTest : public ::testing::Test {
protected:
    // Draws on a white area of the given size at the top-left and answers its rectangle.
    PegRectangle paint(std::function<void(PegScreen&, PegThing*)> paint, int32_t width = 64, int32_t height = 64) {
        const PegRectangle area = PegRectangle::sized(0, 0, width, height);
        auto* canvas = new Canvas(area, [area, paint](PegScreen& s, PegThing* t) {
            s.rectangle(t, area, {0xFFFFFF, 0xFFFFFF, kFillPlain}, 0);
            paint(s, t);
        });
        kit.manager().add(canvas, true);
        return area;
    }
    PegColour at(int32_t x, int32_t y) { return kit.screen().scanLines()[y][x]; }
    // The row of pixels as '#' (not white) and '.'.
    std::string row(int32_t y, int32_t x1, int32_t x2) {
        std::string s;
        for (int32_t x = x1; x <= x2; ++x) s += at(x, y) == 0xFFFFFF ? '.' : '#';
        return s;
    }
    bool samePixels(const PegRectangle& a, int32_t dx, int32_t dy) {
        for (int32_t y = a.top; y <= a.bottom; ++y)
            for (int32_t x = a.left; x <= a.right; ++x)
                if (at(x, y) != at(x + dx, y + dy)) return false;
        return true;
    }

    class Canvas : public PegThing {
    public:
        Canvas(const PegRectangle& rect, std::function<void(PegScreen&, PegThing*)> paint)
            : PegThing(rect), paint_(std::move(paint)) {}
        void draw() override {
            PegScreen* screen = getPegScreen();
            screen->beginDraw(this);
            paint_(*screen, this);
            screen->endDraw();
        }

    private:
        std::function<void(PegScreen&, PegThing*)> paint_;
    };

    testsupport::UiKit kit;
    const PegColourSet black{0x000000, 0, kFillNone};
};

TEST_F(PegTextTest, GlyphColumnsMostSignificantBitFirstAndTheMissingCharacter) {
    TinyFont font;
    paint([&](PegScreen& s, PegThing* t) {
        s.drawText(t, {2, 2}, "AB", black, &font.first, -1);
        s.drawText(t, {2, 10}, "xA", black, &font.first, -1);     // "x" from the last page of the chain
        s.drawText(t, {2, 20}, "Z&#1;", black, &font.first, -1);  // held by no page: "?" twice
        s.drawText(t, {2, 30}, "CA", black, &font.first, -1);     // C has no columns
        s.drawText(t, {2, 40}, "ZxZ", black, &font.pageX, -1);    // no "?" in the first page: skipped
    });
    EXPECT_EQ(row(2, 0, 6), "..##...");
    EXPECT_EQ(row(3, 0, 6), "...##..");
    EXPECT_EQ(row(4, 0, 6), "..#.#..");
    EXPECT_EQ(row(5, 0, 6), ".......");  // three lines only
    EXPECT_EQ(row(10, 0, 8), "..######.");
    EXPECT_EQ(row(11, 0, 8), ".......#.");
    EXPECT_EQ(row(20, 0, 9), "..######..");
    EXPECT_EQ(row(21, 0, 9), "..######..");
    EXPECT_EQ(row(22, 0, 9), "...#..#...");
    EXPECT_EQ(row(30, 0, 5), "..##..");
    EXPECT_EQ(row(40, 0, 7), "..####..");
}

TEST_F(PegTextTest, WidthHeightAndCount) {
    TinyFont font;
    PegScreen& s = kit.screen();
    struct Case {
        const char* text;
        int32_t count;
        int32_t width;
    };
    const Case cases[] = {
        {"", -1, 0},          {"A", -1, 2},     {"AB", -1, 3},
        {"ABC", -1, 3},       {"AxB", -1, 7},   {"ABAB", 2, 3},  // the count is in bytes
        {"AB", 0, 0},         {"AB", 10, 3},    {"Z", -1, 3},    // missing: the width of "?"
        {"&#65;", -1, 2},     {"&#65;", 4, 12},                  // the cut reference is four missing characters
        {"&#65536;B", -1, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(s.textWidth(c.text, &font.first, c.count), c.width) << c.text;
    EXPECT_EQ(s.textHeight("x", &font.first), 3);
    EXPECT_EQ(s.textHeight("x", &font.pageX), 1);
    EXPECT_EQ(s.textWidth(nullptr, &font.first), 0);
    EXPECT_EQ(s.textHeight("A", nullptr), kitFont16()->height);  // no font: the system font
}

TEST_F(PegTextTest, DamagedPagesDrawNothingAndMeasureNothing) {
    TinyFont font;
    const uint16_t beyond[6] = {0, 9, 9, 9, 9, 9};  // "?" ends beyond one byte per line
    PegFont wide = font.first;
    wide.offsets = beyond;
    PegFont shortData = font.first;
    shortData.dataSize = 2;  // three lines need three bytes
    const uint16_t backwards[6] = {0, 3, 3, 2, 3, 3};
    PegFont decreasing = font.first;
    decreasing.offsets = backwards;
    PegScreen& s = kit.screen();
    EXPECT_EQ(s.textWidth("?", &wide), 0);
    EXPECT_EQ(s.textWidth("AB", &shortData), 0);
    EXPECT_EQ(s.textWidth("AB", &decreasing), 1);  // A broken, B whole
    paint([&](PegScreen& p, PegThing* t) {
        p.drawText(t, {2, 2}, "?", black, &wide, -1);
        p.drawText(t, {2, 6}, "AB", black, &shortData, -1);
    });
    EXPECT_EQ(row(2, 0, 12), ".............");
    EXPECT_EQ(row(6, 0, 12), ".............");
}

TEST_F(PegTextTest, TextIsClippedToTheThing) {
    TinyFont font;
    paint(
        [&](PegScreen& s, PegThing* t) {
            s.drawText(t, {-1, 0}, "AB", black, &font.first, -1);
            s.drawText(t, {6, 2}, "A", black, &font.first, -1);
        },
        7, 4);
    EXPECT_EQ(row(0, 0, 6), "#......");
    EXPECT_EQ(row(1, 0, 6), "##.....");
    EXPECT_EQ(row(2, 0, 6), ".#....#");
    EXPECT_EQ(row(3, 0, 6), ".......");
    EXPECT_EQ(at(7, 2), at(8, 2));  // beyond the right edge
    EXPECT_EQ(at(6, 4), at(5, 4));  // below the bottom
}

// Glyphs narrower and wider than a byte and than 32 columns, from bit columns off the bytes'
// edges, cut by the thing's edges at every column (the first band's top rows and the last's bottom
// ones too): each draws its set bits there and nothing else, in an opaque and a blended colour.
TEST_F(PegTextTest, GlyphsCutAtEveryColumnDrawTheirSetBits) {
    constexpr int32_t kRows = 5, kBytes = 11, kWidth = 48, kBands = 70;
    // "A" 7 columns from column 0, "B" 33 from 7, "C" 1 from 40, "D" 40 from 41.
    const uint16_t offsets[5] = {0, 7, 40, 41, 81};
    const auto bit = [](int32_t column, int32_t row) { return (column * 5 + row * 3) % 7 < 3 || column == 80; };
    uint8_t data[kRows * kBytes] = {};
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t column = 0; column < 81; ++column)
            if (bit(column, row)) data[row * kBytes + column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    const PegFont font{0, kRows, 0, kRows, kBytes, 'A', 'D', offsets, nullptr, data, sizeof data};
    struct Run {
        const char* text;
        int32_t column, width;
    };
    const Run runs[] = {{"A", 0, 7}, {"B", 7, 33}, {"C", 40, 1}, {"D", 41, 40}, {"ABCD", 0, 81}};
    for (const PegColour ink : {PegColour{0x000000}, PegColour{0x80C00000}}) {
        const PegColour drawn = (ink >> 24) == 0 ? ink : blend(ink, 0xFFFFFF);
        for (const Run& run : runs) {
            // Band k starts at column start + k, rows -2 + k * (kRows + 1) on.
            for (int32_t start = -run.width - 1; start <= kWidth + 1; start += kBands) {
                const int32_t bands = std::min(kBands, kWidth + 2 - start);
                const int32_t height = (bands - 1) * (kRows + 1) + kRows - 4;
                paint(
                    [&](PegScreen& s, PegThing* t) {
                        for (int32_t k = 0; k < bands; ++k)
                            s.drawText(t, PegPoint::of(start + k, -2 + k * (kRows + 1)), run.text, {ink, 0, kFillNone},
                                       &font, -1);
                    },
                    kWidth, height);
                kit.settle();
                for (int32_t y = 0; y < height; ++y) {
                    const int32_t band = (y + 2) / (kRows + 1), row = (y + 2) % (kRows + 1);
                    for (int32_t x = 0; x < kWidth; ++x) {
                        const int32_t column = x - start - band;
                        const bool set =
                            row < kRows && column >= 0 && column < run.width && bit(run.column + column, row);
                        ASSERT_EQ(at(x, y), set ? drawn : 0xFFFFFFu)
                            << run.text << " from " << start + band << ", pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(PegTextTest, BuiltInFonts) {
    const PegFont* fonts[] = {kitFont13(), kitFont16(), programFont13()};
    const int heights[] = {13, 16, 13};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fonts[i]->height, heights[i]);
        EXPECT_EQ(fonts[i]->ascent + fonts[i]->descent, heights[i]);
        for (const PegFont* page = fonts[i]; page; page = page->next)
            EXPECT_LE(page->offsets[page->last - page->first + 1], page->bytesPerLine * 8);
    }
    const PegFont& program = *programFont13();
    EXPECT_EQ(program.ascent, 13);
    EXPECT_EQ(program.descent, 0);
    EXPECT_EQ(program.first, 0);
    EXPECT_EQ(program.last, 255);
    EXPECT_EQ(program.next, nullptr);
    // The kit's fonts hold the euro sign, the code page's punctuation and Cyrillic.
    for (const PegFont* font : {kitFont13(), kitFont16()})
        for (uint32_t code : {0x41u, 0xE9u, 0x20ACu, 0x2026u, 0x2122u, 0x0401u, 0x0416u, 0x045Fu}) {
            PegGlyph glyph;
            ASSERT_TRUE(findGlyph(font, code, glyph)) << code;
            EXPECT_EQ(glyph.page, findPage(font, code)) << code;
            EXPECT_GT(glyph.width, 0u) << code;
        }
}

TEST_F(PegTextTest, EuroByteAndReferenceDrawTheSamePixels) {
    const PegFont* font = kitFont16();
    PegScreen& s = kit.screen();
    ASSERT_EQ(s.textWidth("1\x80", font), s.textWidth("1&#8364;", font));
    const int32_t width = s.textWidth("1\x80", font);
    paint([&](PegScreen& p, PegThing* t) {
        p.drawText(t, {0, 0}, "1\x80", black, font, -1);
        p.drawText(t, {0, 20}, "1&#8364;", black, font, -1);
    });
    EXPECT_TRUE(samePixels(PegRectangle::sized(0, 0, width + 2, 16), 0, 20));
    EXPECT_NE(row(5, 0, width), std::string(static_cast<size_t>(width) + 1, '.'));
}

TEST_F(PegTextTest, OneCyrillicReferenceIsOneGlyph) {
    const PegFont* font = kitFont13();
    PegScreen& s = kit.screen();
    PegGlyph zhe;
    ASSERT_TRUE(findGlyph(font, 0x0416, zhe));
    EXPECT_EQ(s.textWidth("&#1046;", font), static_cast<int32_t>(zhe.width));
    EXPECT_EQ(s.textWidth("&#1046;&#1046;", font, 7), static_cast<int32_t>(zhe.width));
    // Missing characters draw "?": a code beyond 16 bits, a code no page holds.
    PegGlyph question;
    ASSERT_TRUE(findGlyph(font, '?', question));
    EXPECT_EQ(s.textWidth("&#99999;", font), static_cast<int32_t>(question.width));
    EXPECT_EQ(s.textWidth("&#19968;", font), static_cast<int32_t>(question.width));
    paint([&](PegScreen& p, PegThing* t) {
        p.drawText(t, {0, 0}, "&#19968;", black, font, -1);
        p.drawText(t, {0, 20}, "?", black, font, -1);
    });
    EXPECT_TRUE(samePixels(PegRectangle::sized(0, 0, 16, 13), 0, 20));
}

// Drawing a text piece by piece at the measured widths gives the pixels of drawing it whole, so
// line breaking by measured widths agrees with what is drawn.
TEST_F(PegTextTest, MeasuredWidthsAgreeWithDrawing) {
    const std::string text = "Wij &#1046;\x80 fo\x85 Tg";
    for (const PegFont* font : {kitFont13(), kitFont16(), programFont13()}) {
        PegScreen& s = kit.screen();
        paint(
            [&](PegScreen& p, PegThing* t) {
                p.drawText(t, {1, 0}, text.c_str(), black, font, -1);
                int32_t x = 1;
                for (size_t i = 0; i < text.size();) {
                    const size_t n = text.compare(i, 2, "&#") == 0 ? text.find(';', i) - i + 1 : 1;
                    const std::string piece = text.substr(i, n);
                    p.drawText(t, PegPoint::of(x, 20), piece.c_str(), black, font, -1);
                    x += s.textWidth(piece.c_str(), font);
                    i += n;
                }
                EXPECT_EQ(x - 1, s.textWidth(text.c_str(), font));
            },
            200, 40);
        kit.settle();
        EXPECT_TRUE(samePixels(PegRectangle::sized(0, 0, 200, 16), 0, 20));
        for (int32_t y = 0; y < 16; ++y) EXPECT_EQ(at(0, y), 0xFFFFFFu);
    }
}

TEST_F(PegTextTest, BuiltInFontsReference) {
    const PegRectangle area = paint(
        [](PegScreen& s, PegThing* t) {
            const PegColourSet ink{0x000000, 0, kFillNone};
            s.drawText(t, {2, 2}, "Kit 13: AaBb 0123 \xE4\xF6\xFC \x80 \x85 \x99", ink, kitFont13(), -1);
            s.drawText(t, {2, 18}, "Kit 16: Stitch \xC9t\xE9 &#8364;5", {0x0000C0, 0, kFillNone}, kitFont16(), -1);
            s.drawText(t, {2, 38}, "&#1055;&#1088;&#1080;&#1074;&#1077;&#1090; \x93ok\x94", ink, kitFont16(), -1);
            s.drawText(t, {2, 58}, "Program 13: Menu \xA9 \xB0", ink, programFont13(), -1);
            s.drawText(t, {2, 76}, "Missing: &#19968; &#70000;", {0xC00000, 0, kFillNone}, kitFont13(), -1);
        },
        240, 94);
    EXPECT_TRUE(testsupport::matchesReference(kTextReferences, "peg-text", kit.screen(), area));
}

}  // namespace peg_tests
