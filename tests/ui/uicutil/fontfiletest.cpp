/*
 * Builds font files from page descriptions, writes them to a temporary folder and checks the chain
 * of pages that loadFontFile returns. The fixture's load() releases the previous font before each
 * new one, so a returned font is good only until the next load. What cannot be seen in the chain,
 * such as why a file was refused, is read from the captured trace. The cases run from a correct
 * file through damaged heads and pages to data lengths that do not match the file.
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
#include "uicutil/loadfontfile.h"

namespace uicutil_tests {

using Page = testsupport::FontPage;
using testsupport::fontFileBytes;
using testsupport::fontPageBytes;

// Owns the loaded font through font_, which is null before the first load and after a failed one;
// releaseFontFile is called in both states and has to accept null.
class FontFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Made even for the test that writes no file, so that what is missing there is the file
        // and not its folder.
        std::filesystem::create_directories(dir_.file("AppData"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
    }
    void TearDown() override {
        UICUtil::releaseFontFile(font_);
        FSAI::IAbstractFactory::deleteInstance();
    }
    // Writes the content under the name and loads it back through the file access. The fixture
    // keeps the ownership, so callers only look at the result and must not use it after another
    // load.
    const peg::PegFont* load(const std::string& content, const std::string& name = "f.bin") {
        dir_.write("AppData/" + name, content);
        UICUtil::releaseFontFile(font_);
        font_ = UICUtil::loadFontFile(name);
        return font_;
    }
    // The first character of each page along the chain stands for the page, so dropped or
    // reordered pages show at once. A null font gives an empty vector.
    static std::vector<uint16_t> firsts(const peg::PegFont* font) {
        std::vector<uint16_t> out;
        for (; font; font = font->next) out.push_back(font->first);
        return out;
    }

    testsupport::TempDir dir_;
    testsupport::TraceCapture trace_;
    peg::PegFont* font_ = nullptr;
};

TEST_F(FontFile, PagesChainInFileOrderWithTheirFields) {
    // One character of 12 pixels needs 2 bytes per line, and 3 lines of 2 bytes make the 6 data
    // bytes.
    Page second{.height = 3,
                .bytesPerLine = 2,
                .first = 0x3041,
                .last = 0x3041,
                .offsets = {0, 12},
                .data = {1, 2, 3, 4, 5, 6}};
    const peg::PegFont* font = load(fontFileBytes({Page{}, second}));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(firsts(font), (std::vector<uint16_t>{'A', 0x3041}));
    EXPECT_EQ(font->type, 1);
    EXPECT_EQ(font->ascent, 1);
    EXPECT_EQ(font->descent, 1);
    EXPECT_EQ(font->height, 2);
    EXPECT_EQ(font->last, 'B');
    // There is one offset more than there are characters: A and B need three entries, and
    // neighbouring entries give the widths 3 and 4.
    EXPECT_EQ(std::vector<uint16_t>(font->offsets, font->offsets + 3), (std::vector<uint16_t>{0, 3, 7}));
    EXPECT_EQ(font->dataSize, 2u);
    EXPECT_EQ(font->data[1], 0x55);
    const peg::PegFont* page = font->next;
    EXPECT_EQ(page->bytesPerLine, 2);
    EXPECT_EQ(page->dataSize, 6u);
    EXPECT_EQ(page->next, nullptr);
    peg::PegGlyph glyph;
    // The character lies only in the second page, so the search has to follow next. Its width is
    // 12 - 0 = 12.
    ASSERT_TRUE(peg::findGlyph(font, 0x3041, glyph));
    EXPECT_EQ(glyph.page, page);
    EXPECT_EQ(glyph.width, 12u);
    EXPECT_FALSE(trace_.contains("UICUtil"));
}

// Each of these files gives no font and exactly one line naming the file. The additional line
// about the magic number comes only for the first two, whose leading bytes are wrong or absent;
// the others fail after that check.
TEST_F(FontFile, HeadsThatGiveNoFont) {
    struct Case {
        const char* what;
        std::string content;
        bool magicError;
    };
    const std::vector<Case> cases{
        {"magic bytes swapped", "\x12\x34" + fontFileBytes({Page{}}).substr(2), true},
        {"empty file", "", true},
        {"head only", fontFileBytes({}), false},
        {"page head cut short", fontFileBytes({}) + fontPageBytes(Page{}).substr(0, 20), false},
        {"data length 0", fontFileBytes({Page{.length = 0}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace_.clear();
        EXPECT_EQ(load(c.content, "font.bin"), nullptr);
        EXPECT_EQ(trace_.count("UICUtil/Error/Default> Fontfile does not contain valid magic number"),
                  c.magicError ? 1 : 0);
        EXPECT_EQ(trace_.count("UICUtil/Error/Default> Failed to load fontfile: font.bin"), 1);
    }
}

TEST_F(FontFile, MissingFileAndNoFacade) {
    EXPECT_EQ(UICUtil::loadFontFile("absent.bin"), nullptr);
    EXPECT_TRUE(trace_.contains("Failed to load fontfile: absent.bin"));
    EXPECT_FALSE(trace_.contains("magic"));
    FSAI::IAbstractFactory::deleteInstance();
    // With no factory installed the loader returns null and traces nothing, unlike the missing
    // file above. The trace is cleared first so that the earlier failure is not counted.
    trace_.clear();
    EXPECT_EQ(UICUtil::loadFontFile("absent.bin"), nullptr);
    EXPECT_EQ(trace_.text(), "");
    // Installed again because TearDown deletes the instance after each test.
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
}

// Each case breaks one rule of a default page from A to B. Two characters need three offsets, so
// {0, 3} and {0, 3, 7, 8} both fail. One byte per line holds 8 pixels, so an offset of 9 is too
// far. Three lines need 3 bytes where the page brings 2.
TEST_F(FontFile, PagesThatDoNotFitTheirRowsAreDropped) {
    struct Case {
        const char* what;
        Page page;
    };
    const std::vector<Case> cases{
        {"last below first", Page{.first = 'B', .last = 'A'}},
        {"one entry too few", Page{.offsets = {0, 3}}},
        {"one entry too many", Page{.offsets = {0, 3, 7, 8}}},
        {"offsets decrease", Page{.offsets = {0, 5, 4}}},
        {"offset beyond the scan line", Page{.offsets = {0, 3, 9}}},
        {"rows shorter than height x bytes per line", Page{.height = 3}},
    };
    // Its last offset of 8 sits exactly on the end of the scan line, which is still allowed.
    const Page good{.first = 'a', .last = 'a', .offsets = {0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A dropped page must not end the chain: the good page behind it is still found and
        // becomes the head.
        const peg::PegFont* font = load(fontFileBytes({c.page, good}));
        EXPECT_EQ(firsts(font), std::vector<uint16_t>{'a'});
        // Alone in the file, the same page leaves nothing to return. This load also releases the
        // font checked in the line before.
        EXPECT_EQ(load(fontFileBytes({c.page})), nullptr);
    }
}

TEST_F(FontFile, DataLengthsBeyondTheFileTakeWhatIsLeft) {
    // A length near 4 GB sizes nothing beyond the file: the page keeps the bytes that came and is
    // dropped when they do not fill its rows.
    EXPECT_EQ(load(fontFileBytes({Page{.data = {1}, .length = 0xFFFFFFF0}})), nullptr);
    // The default page needs 2 bytes for its rows. The single byte above is too few, while these 3
    // are enough, and all of them are kept although only 2 are used.
    const peg::PegFont* font = load(fontFileBytes({Page{.data = {1, 2, 3}, .length = 0xFFFFFFF0}}));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->dataSize, 3u);
    EXPECT_EQ(font->next, nullptr);
}

// The page y is valid but lies behind the length of 0 and is never reached. The page A read before
// it still makes a font, so no failure is traced; a length of 0 in the very first page gives null
// instead.
TEST_F(FontFile, ADataLengthOfZeroEndsTheFont) {
    const Page stop{.first = 'x', .last = 'x', .offsets = {0, 1}, .length = 0};
    const Page after{.first = 'y', .last = 'y', .offsets = {0, 1}};
    EXPECT_EQ(firsts(load(fontFileBytes({Page{}, stop, after}))), std::vector<uint16_t>{'A'});
    EXPECT_FALSE(trace_.contains("Failed"));
}

}  // namespace uicutil_tests
