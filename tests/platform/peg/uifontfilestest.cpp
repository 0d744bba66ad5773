#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace peg_tests {

// A reader of the UI's font files that checks every field: magic 0x34 0x12, 144 bytes skipped,
// then pages of a 26-byte head, N 16-bit offsets, a 32-bit data length and the data.
struct FilePage {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int bytesPerLine = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    std::vector<uint16_t> offsets;
    std::vector<uint8_t> data;
};

::testing::AssertionResult readFontFile(const std::string& path, std::vector<FilePage>& pages) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 146 || bytes[0] != 0x34 || bytes[1] != 0x12)
        return ::testing::AssertionFailure() << path << ": no font file";
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    size_t at = 146;
    while (at < bytes.size()) {
        if (bytes.size() - at < 26) return ::testing::AssertionFailure() << "short page head at " << at;
        FilePage p;
        p.ascent = bytes[at + 1];
        p.descent = bytes[at + 2];
        p.height = bytes[at + 3];
        p.bytesPerLine = u16(at + 4);
        p.first = u16(at + 6);
        p.last = u16(at + 8);
        const size_t n = u16(at + 24);
        at += 26;
        if (p.last < p.first || n != p.last - p.first + 2 || bytes.size() - at < 2 * n + 4)
            return ::testing::AssertionFailure() << "bad offset table of page " << p.first;
        for (size_t i = 0; i < n; ++i) p.offsets.push_back(u16(at + 2 * i));
        at += 2 * n;
        const uint32_t length = u16(at) | (static_cast<uint32_t>(u16(at + 2)) << 16);
        at += 4;
        if (length != static_cast<uint32_t>(p.height * p.bytesPerLine) || bytes.size() - at < length)
            return ::testing::AssertionFailure() << "bad data length of page " << p.first;
        p.data.assign(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
        for (size_t i = 0; i + 1 < n; ++i)
            if (p.offsets[i + 1] < p.offsets[i] || p.offsets[i + 1] > p.bytesPerLine * 8)
                return ::testing::AssertionFailure() << "bad offsets in page " << p.first;
        pages.push_back(std::move(p));
    }
    return ::testing::AssertionSuccess();
}

bool inked(const FilePage& p, uint32_t bit, int y) {
    return ((p.data[static_cast<size_t>(y) * p.bytesPerLine + bit / 8] >> (7 - bit % 8)) & 1) != 0;
}

// The rows of a glyph with ink.
int inkRows(const FilePage& p, uint32_t code) {
    int rows = 0;
    for (int y = 0; y < p.height; ++y) {
        bool any = false;
        for (uint32_t b = p.offsets[code - p.first]; b < p.offsets[code - p.first + 1]; ++b)
            any = any || inked(p, b, y);
        rows += any ? 1 : 0;
    }
    return rows;
}

// The columns without ink at a glyph's left or right edge.
int blankColumns(const FilePage& p, uint32_t code, bool left) {
    const int first = p.offsets[code - p.first], end = p.offsets[code - p.first + 1];
    int blank = 0;
    for (int i = 0; i < end - first; ++i) {
        const uint32_t b = static_cast<uint32_t>(left ? first + i : end - 1 - i);
        bool any = false;
        for (int y = 0; y < p.height; ++y) any = any || inked(p, b, y);
        if (any) break;
        ++blank;
    }
    return blank;
}

TEST(UiFontFiles, TheFourFontsHoldTheTextPages) {
    const std::vector<std::pair<uint32_t, uint32_t>> ranges = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x20AC, 0x20AC},
                                                               {0x2018, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026},
                                                               {0x2030, 0x2030}, {0x2122, 0x2122}, {0x0401, 0x045F}};
    struct File {
        const char* name;
        int height;
        int cap;  // the capitals' height at least
    };
    const File files[] = {{"ui_font_small.bin", 11, 7},
                          {"ui_font_medium.bin", 13, 7},
                          {"ui_font_default.bin", 16, 11},
                          {"ui_font_bold.bin", 16, 11}};
    std::vector<uint32_t> widthOfW;
    for (const auto& [name, height, cap] : files) {
        SCOPED_TRACE(name);
        std::vector<FilePage> pages;
        ASSERT_TRUE(readFontFile(std::string(TQX_GENERATED_APPDATA) + "/" + name, pages));
        ASSERT_EQ(pages.size(), ranges.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].first, ranges[i].first);
            EXPECT_EQ(pages[i].last, ranges[i].second);
            EXPECT_EQ(pages[i].height, height);
            EXPECT_EQ(pages[i].ascent + pages[i].descent, height);
        }
        // Letters have ink: "W", the euro sign, Cyrillic Zhe.
        auto ink = [](const FilePage& p, uint32_t code) {
            int count = 0;
            for (uint32_t b = p.offsets[code - p.first]; b < p.offsets[code - p.first + 1]; ++b)
                for (int y = 0; y < p.height; ++y)
                    count += (p.data[static_cast<size_t>(y) * p.bytesPerLine + b / 8] >> (7 - b % 8)) & 1;
            return count;
        };
        EXPECT_GT(ink(pages[0], 'W'), 0);
        EXPECT_EQ(ink(pages[0], ' '), 0);
        EXPECT_GT(ink(pages[2], 0x20AC), 0);
        EXPECT_GT(ink(pages[8], 0x0416), 0);
        widthOfW.push_back(pages[0].offsets['W' - 0x20 + 1] - pages[0].offsets['W' - 0x20]);
        // The letters fill the line: the capitals stand at least 7 pixels high in 11, 11 in 16.
        EXPECT_GE(inkRows(pages[0], 'H'), cap);
        // A letter keeps its advance: between "v" and "e" one blank column, as between other
        // letters ("Decorativ e" showed two).
        EXPECT_LE(blankColumns(pages[0], 'v', false) + blankColumns(pages[0], 'e', true), 1);
        EXPECT_LE(blankColumns(pages[0], 'O', false) + blankColumns(pages[0], 'v', true), 1);
    }
    // Smaller fonts are narrower; bold is wider than the default of the same height.
    EXPECT_LT(widthOfW[0], widthOfW[1]);
    EXPECT_LT(widthOfW[1], widthOfW[2]);
    EXPECT_LE(widthOfW[2], widthOfW[3]);
}

// With GNU Unifont installed the build writes the Japanese fallback: one page of kana, 16 pixels
// high like the default font whose chain it ends.
TEST(UiFontFiles, TheJapaneseFallbackHoldsTheKana) {
#ifndef TQX_JAPANESE_FONT
    GTEST_SKIP() << "fonts-unifont is not installed";
#endif
    std::vector<FilePage> pages;
    ASSERT_TRUE(readFontFile(std::string(TQX_GENERATED_APPDATA) + "/ui_font_default_japanese.bin", pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].first, 0x3040u);
    EXPECT_EQ(pages[0].last, 0x30FFu);
    EXPECT_EQ(pages[0].height, 16);
    EXPECT_EQ(pages[0].ascent + pages[0].descent, 16);
    // Hiragana A and katakana KA have ink and a width.
    for (const uint32_t code : {0x3042u, 0x30ABu}) {
        const size_t i = code - pages[0].first;
        EXPECT_GT(pages[0].offsets[i + 1], pages[0].offsets[i]) << code;
        int ink = 0;
        for (uint32_t b = pages[0].offsets[i]; b < pages[0].offsets[i + 1]; ++b)
            for (int y = 0; y < 16; ++y)
                ink += (pages[0].data[static_cast<size_t>(y) * pages[0].bytesPerLine + b / 8] >> (7 - b % 8)) & 1;
        EXPECT_GT(ink, 10) << code;
    }
}

}  // namespace peg_tests
