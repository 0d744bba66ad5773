// DST designs and letterings laid out from a font.
#include <gtest/gtest.h>

#include <vector>

#include "testdesigns.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdstdesign.h"
#include "uepexp/cletteringdesign.h"

namespace uepexp_tests {

namespace {

using namespace UEPExp;
using uepexptest::Layers;
using uepexptest::Node;

std::vector<uint8_t> dstFile(const std::vector<uint8_t>& records) {
    std::vector<uint8_t> bytes(512, 0x20);
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

TEST(DstReader, RecordTable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> records;
        Layers expected;
    };
    const Case cases[] = {
        {"end record", {0x01, 0x00, 0x03, 0x00, 0x00, 0xF3, 0x01, 0x00, 0x03}, {{{0, 0, 1}, {1, 0, 0}}}},
        {"stitches by each weight",
         {0x01, 0x00, 0x03, 0x80, 0x00, 0x03, 0x02, 0x01, 0x03, 0x00, 0x00, 0x07, 0x00, 0x20, 0x13},
         {{{0, 0, 1}, {1, 0, 0}, {1, 1, 0}, {3, 1, 0}, {84, 1, 0}, {84, -53, 0}}}},
        {"jump without a move", {0x00, 0x00, 0x83}, {{{0, 0, 1}, {0, 0, 1}}}},
        {"colour change at the same position",
         {0x01, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x01, 0x00, 0x03},
         {{{0, 0, 1}, {1, 0, 0}}, {{1, 0, 1}, {2, 0, 0}}}},
        {"record cut short", {0x01, 0x00, 0x03, 0x01}, {{{0, 0, 1}, {1, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSTDesign design;
        uepexptest::read(design, dstFile(c.records));
        EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), c.expected);
    }
    CDSTDesign coloured;
    uepexptest::read(coloured, dstFile({0x00, 0x00, 0xC3, 0x01, 0x00, 0x03}));
    EXPECT_EQ(coloured.findStopLayer(1)->getRed(), 60);
    EXPECT_EQ(coloured.findStopLayer(1)->getBlue(), 230);
}

TEST(DstReader, ShortFileHoldsOnlyTheStartJump) {
    CDSTDesign design;
    uepexptest::read(design, std::vector<uint8_t>(300, 0x01));
    EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), (Layers{{{0, 0, 1}}}));
}

TEST(LetteringText, DecodesBytesAndEntities) {
    using Codes = std::vector<int32_t>;
    EXPECT_EQ(CLetteringDesign::decodeCharacters("A&#66;D"), (Codes{65, 66, 68}));
    EXPECT_EQ(CLetteringDesign::decodeCharacters("\x80"), (Codes{0x20AC}));
    EXPECT_EQ(CLetteringDesign::decodeCharacters("&#123456789;"), (Codes{123456789}));
    const std::string thirteen = "&#1234567890123;";
    Codes each(thirteen.begin(), thirteen.end());
    EXPECT_EQ(CLetteringDesign::decodeCharacters(thirteen), each);
    EXPECT_EQ(CLetteringDesign::decodeCharacters("&#;"), (Codes{'&', '#', ';'}));
    EXPECT_EQ(CLetteringDesign::decodeCharacters("&#12"), (Codes{'&', '#', '1', '2'}));
}

// A font of the glyphs A, B and 0, each a run of sewn stitches.
const std::vector<uint8_t> kFont = {0x0A, 0x00, 0x00, 0x0A,                           // A: (0,0) (10,0) (10,10)
                                    0x80, 0x01, 0x05, 0x00, 0x0A, 0x00,               // B: (15,10) (25,10)
                                    0x80, 0x01, 0x05, 0x00, 0x0A, 0x00, 0x00, 0x0A};  // 0: (30,10) (40,10) (40,20)

class Lettering : public ::testing::Test {
protected:
    void SetUp() override {
        lettering_ = new CLetteringDesign;
        owner_.addDesign(lettering_, 0);
        lettering_->setSupportedCharacters("AB0");
        uepexptest::read(*lettering_, kFont);
    }
    Layers stitches() { return uepexptest::layersOf(lettering_->getFirstStopLayer()); }

    CCombinedDesign owner_;
    CLetteringDesign* lettering_ = nullptr;
};

TEST_F(Lettering, FontBecomesGlyphsWithASpace) {
    EXPECT_EQ(lettering_->getFirstStopLayer(), nullptr);
    EXPECT_FALSE(lettering_->isVerticalFont());
    EXPECT_EQ(lettering_->getSupportedCharacters(), (std::vector<int32_t>{' ', 'A', 'B', '0'}));
    ASSERT_NE(lettering_->findGlyph(' '), nullptr);
    EXPECT_EQ(lettering_->findGlyph('C'), nullptr);
    // The space is 0.6 of the zero's width (one unit here).
    EXPECT_EQ(uepexptest::layersOf(lettering_->findGlyph(' ')).at(0), (std::vector<Node>{{0, 0, 1}, {0.6f, 0, 1}}));
}

TEST_F(Lettering, SpacingSeparatesGlyphs) {
    lettering_->setCharacterSpacing(20);
    lettering_->setText("AB");
    EXPECT_EQ(stitches(), (Layers{{{0, 0, 1}, {0, 0, 1}, {10, 0, 0}, {10, 10, 0}, {40, 10, 0}}}));
    EXPECT_STREQ(lettering_->getFirstStopLayer()->getBrand(), "Default");
    // The same text again changes nothing.
    lettering_->getFirstStopLayer()->getFirstStitch()->function = 4;
    lettering_->setText("AB");
    EXPECT_EQ(stitches()[0][0].function, 4);
}

TEST_F(Lettering, MissingGlyphsFallBackToTheSpaceAndArePruned) {
    // No X: the space glyph is replayed; its move of less than a unit turns
    // the last stitch into a jump.
    lettering_->setText("AX");
    EXPECT_EQ(stitches(), (Layers{{{0, 0, 1}, {0, 0, 1}, {10, 0, 0}, {10, 10, 1}}}));
    EXPECT_EQ(lettering_->getSupportedCharacters(), (std::vector<int32_t>{' ', 'A'}));
    lettering_->setText("B");  // B was pruned with the first text
    EXPECT_EQ(stitches(), (Layers{{{0, 0, 1}, {0, 0, 1}}}));
}

TEST_F(Lettering, ArcLayoutAndBackToStraight) {
    lettering_->setText("AB0");
    const Layers straight = stitches();
    lettering_->setArcLayout(1, 0.5f);
    EXPECT_EQ(lettering_->getLayoutMode(), 1);
    const Layers arc = stitches();
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_NE(arc, straight);
    lettering_->setArcLayout(1, 0.0f);
    EXPECT_EQ(lettering_->getLayoutMode(), 1);
    EXPECT_EQ(stitches(), straight);
}

TEST(LetteringWithoutCharacters, SkipsEveryCharacter) {
    CCombinedDesign owner;
    auto* lettering = new CLetteringDesign;
    owner.addDesign(lettering, 0);
    uepexptest::read(*lettering, kFont);
    lettering->setText("AB");
    EXPECT_EQ(lettering->getFirstStopLayer(), nullptr);
}

}  // namespace

}  // namespace uepexp_tests
