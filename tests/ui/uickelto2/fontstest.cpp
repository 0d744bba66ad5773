/*
 * Checks how a font number becomes a font: from a file in the AppData folder, from the small font
 * when that file is missing, or from a built-in font when the small one is missing too. The
 * fixture points the file access factory at a temporary folder, and each test writes the files it
 * needs before its first lookup. The order matters because loaded fonts outlive a single lookup
 * and are dropped by unloadFonts, which therefore runs before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "peg/pegfont.h"
#include "support/servicetable.h"
#include "support/fontfiles.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "uickelto2/cng2fonts.h"
#include "uif/iuiffontprovider.h"

namespace uickelto2_tests {

using testsupport::FontPage;

// The four fonts told apart by their height; the Japanese page holds U+3042 alone.
const std::vector<std::pair<std::string, uint8_t>> kFiles{
    {"ui_font_small.bin", 11}, {"ui_font_medium.bin", 13}, {"ui_font_default.bin", 16}, {"ui_font_bold.bin", 17}};
// One glyph takes two offsets: its width is 8 - 0 = 8 pixels, so its single row fills one byte.
const FontPage kJapanese{.height = 1, .first = 0x3042, .last = 0x3042, .offsets = {0, 8}, .data = {0xFF}};

class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        // Fonts an earlier screen test loaded (from no files) are read again from this folder.
        UICKelto2::CNG2Fonts::unloadFonts();
        std::filesystem::create_directories(dir_.file("AppData"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
    }
    void TearDown() override {
        UICKelto2::CNG2Fonts::unloadFonts();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // Each row is one byte, so height 11 gives 11 bytes of data; the height is what the tests
    // later recognise the file by.
    void write(const std::string& name, uint8_t height) {
        FontPage page{.height = height, .data = std::vector<uint8_t>(height, 0xF0)};
        dir_.write("AppData/" + name, testsupport::fontFileBytes({page}));
    }
    void writeAll() {
        for (const auto& [name, height] : kFiles) write(name, height);
    }
    // A missing font gives -1, which equals no expected height, so the check fails instead of
    // reading through null.
    static int height(const peg::PegFont* font) { return font ? font->height : -1; }

    testsupport::TempDir dir_;
    testsupport::TraceCapture trace_;
    UICKelto2::CNG2Fonts fonts_;
};

TEST_F(Fonts, NumbersChooseTheFontFiles) {
    writeAll();
    // 5 and 6 share the bold file with 4; 7 and the out-of-range -1 take the default file.
    const std::vector<std::pair<int32_t, int>> cases{{1, 11}, {2, 13}, {3, 16}, {4, 17},
                                                     {5, 17}, {6, 17}, {7, 16}, {-1, 16}};
    for (const auto& [number, expected] : cases) EXPECT_EQ(height(fonts_.font(number)), expected) << number;
    EXPECT_EQ(fonts_.font(0), peg::programFont13());
    // Registered with the framework while it lives.
    EXPECT_EQ(UIF::getFont(4), fonts_.font(4));
}

TEST_F(Fonts, MissingFilesFallBackToTheSmallFontThenTheSystemFont) {
    for (int32_t number = 1; number <= 7; ++number) EXPECT_EQ(fonts_.font(number), peg::kitFont16()) << number;
    EXPECT_EQ(fonts_.font(0), peg::programFont13());
    EXPECT_TRUE(trace_.contains("Failed to load fontfile: ui_font_default.bin"));

    UICKelto2::CNG2Fonts::unloadFonts();
    write("ui_font_small.bin", 11);
    write("ui_font_bold.bin", 17);
    // 7 belongs here because it uses the default file, which is absent, while 5 finds the bold
    // one.
    for (int32_t number : {1, 2, 3, 7}) EXPECT_EQ(height(fonts_.font(number)), 11) << number;
    EXPECT_EQ(height(fonts_.font(5)), 17);
}

TEST_F(Fonts, FilesAreReadOnce) {
    writeAll();
    const peg::PegFont* first = fonts_.font(3);
    std::filesystem::remove(dir_.file("AppData/ui_font_default.bin"));
    EXPECT_EQ(fonts_.font(3), first);
}

TEST_F(Fonts, TheJapanesePagesFollowEachFont) {
    writeAll();
    // This one file serves all four fonts, so they end up linked to the same page object.
    dir_.write("AppData/ui_font_default_japanese.bin", testsupport::fontFileBytes({kJapanese}));
    for (int32_t number = 1; number <= 4; ++number) {
        const peg::PegFont* font = fonts_.font(number);
        ASSERT_NE(font->next, nullptr);
        EXPECT_EQ(font->next->first, 0x3042);
        peg::PegGlyph glyph;
        EXPECT_TRUE(peg::findGlyph(font, 0x3042, glyph));
        EXPECT_TRUE(peg::findGlyph(font, 'A', glyph));
        // The second lookup has overwritten glyph, so this shows that 'A' still comes from the
        // font's own page.
        EXPECT_EQ(glyph.page, font);
    }
    EXPECT_EQ(fonts_.font(1)->next, fonts_.font(4)->next);
}

TEST_F(Fonts, WithoutTheJapaneseFileTheFontsStayUnlinked) {
    writeAll();
    for (int32_t number = 1; number <= 4; ++number) EXPECT_EQ(fonts_.font(number)->next, nullptr);
}

}  // namespace uickelto2_tests
