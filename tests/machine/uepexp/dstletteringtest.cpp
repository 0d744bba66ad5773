// DST designs and letterings laid out from a font.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/tracecapture.h"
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

Layers stitchesOf(CLetteringDesign& lettering) { return uepexptest::layersOf(lettering.getFirstStopLayer()); }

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

// The arc layouts of a horizontal font (a glyph of one stitch of 100 along x) and of a vertical one
// (one of 100 down y), two glyphs each, up and down the arc, with and without spacing: the second
// glyph follows at the move the arc gives it (radius 350 / (|k| + 0.04), the arc position a
// growing by half the glyph's width and spacing before and after it, its first node moved along
// the arc it turns through, then turned about its centre), and the whole turns back by half the
// last angle.
TEST(LetteringArc, BothArcsPlaceTheSecondGlyphWhereTheArcGivesIt) {
    constexpr double kPi = 3.141592653589793;
    struct Case {
        bool vertical;
        float k;
        int32_t spacing;
    };
    for (const Case c : {Case{false, -0.5f, 0}, Case{false, 0.5f, 0}, Case{false, -0.5f, 20}, Case{false, 0.5f, 20},
                         Case{true, -0.5f, 0}, Case{true, 0.5f, 0}, Case{true, -0.5f, 20}, Case{true, 0.5f, 20}}) {
        SCOPED_TRACE(std::string(c.vertical ? "vertical" : "horizontal") + " k " + std::to_string(c.k) + " spacing " +
                     std::to_string(c.spacing));
        CCombinedDesign owner;
        auto* lettering = new CLetteringDesign;
        owner.addDesign(lettering, 0);
        lettering->setSupportedCharacters(c.vertical ? "1" : "A");
        uepexptest::read(*lettering, c.vertical ? std::vector<uint8_t>{0x00, 0x9C} : std::vector<uint8_t>{0x64, 0x00});
        ASSERT_EQ(lettering->isVerticalFont(), c.vertical);
        lettering->setCharacterSpacing(c.spacing);
        lettering->setText(c.vertical ? "11" : "AA");
        lettering->setArcLayout(1, c.k);

        // The glyph, its sewn extent and its width along the text.
        const double gx = c.vertical ? 0 : 100;
        const double gy = c.vertical ? -100 : 0;
        const int32_t xMin = 0, xMax = static_cast<int32_t>(gx), yMin = static_cast<int32_t>(gy), yMax = 0;
        const int32_t width = c.vertical ? yMax - yMin + 1 : xMax - xMin;
        const bool upward = c.k > 0.0f;
        const double r = 350.0 / (std::fabs(c.k) + 0.04);
        const int32_t a = (width + c.spacing) / 2 + (width + c.spacing) / 2;
        double angle = a * 360.0 / (r * 2.0 * kPi);
        if (upward) angle = -angle;
        const double turned = std::fabs(0.0 - angle);
        // The second glyph's first node moved along the arc, and the centre it turns about.
        double ox = 0;
        double oy = 0;
        int32_t cx = 0;
        int32_t cy = 0;
        if (!c.vertical) {
            const int32_t h = yMax - yMin + 1;
            if (!upward) ox -= static_cast<int32_t>((r - h) * 2.0 * kPi * turned / 360.0) + c.spacing;
            if (upward && c.spacing > 0) ox -= c.spacing;
            cx = (xMin + xMax + c.spacing) / 2;
            cy = (yMax + yMin) / 2;
        } else {
            oy += static_cast<int32_t>((r - (xMax - xMin)) * 2.0 * kPi * turned / 360.0) + c.spacing;
            cx = (xMin + xMax) / 2;
            cy = (yMax + yMin + c.spacing) / 2;
        }
        UEPI::CUepTransform turn;
        turn.rotate(cx, cy, angle);
        auto turned2 = [&](double x, double y, double& outX, double& outY) {
            outX = static_cast<float>(turn.m11) * static_cast<float>(x) +
                   static_cast<float>(turn.m12) * static_cast<float>(y) + static_cast<float>(turn.tx);
            outY = static_cast<float>(turn.m21) * static_cast<float>(x) +
                   static_cast<float>(turn.m22) * static_cast<float>(y) + static_cast<float>(turn.ty);
        };
        double fx = 0, fy = 0, lx = 0, ly = 0;
        turned2(ox, oy, fx, fy);
        turned2(gx, gy, lx, ly);
        const double moveX = std::trunc(lx) - std::trunc(fx);
        const double moveY = std::trunc(ly) - std::trunc(fy);

        const Layers laid = uepexptest::layersOf(lettering->getFirstStopLayer());
        ASSERT_EQ(laid.size(), 1u);
        ASSERT_GE(laid[0].size(), 4u);
        // Turned back by half the last angle, the first glyph's stitch and the move into the second.
        const double back = angle / 2.0 * kPi / 180.0;
        auto unturn = [&](const Node& from, const Node& to, double& x, double& y) {
            const double dx = double{to.x} - from.x;
            const double dy = double{to.y} - from.y;
            x = std::cos(back) * dx - std::sin(back) * dy;
            y = std::sin(back) * dx + std::cos(back) * dy;
        };
        double x = 0, y = 0;
        unturn(laid[0][1], laid[0][2], x, y);
        EXPECT_NEAR(x, gx, 1e-3);
        EXPECT_NEAR(y, gy, 1e-3);
        unturn(laid[0][2], laid[0].back(), x, y);
        EXPECT_NEAR(x, moveX, 1e-3);
        EXPECT_NEAR(y, moveY, 1e-3);
        EXPECT_GT(std::fabs(moveX) + std::fabs(moveY), 100.0);
    }
}

// A text that would take the combination above the stitch limit is refused with one Error line:
// the lettering keeps its stitches, its text and the glyphs of its text.
TEST(LetteringLimit, ATextAboveTheLimitIsRefusedAndTheLetteringStaysAsItWas) {
    const uint32_t limit = CDesign::kMaxStitches;
    CCombinedDesign owner;
    auto* big = new CDesign;
    owner.addDesign(big, 0);
    Layers run(1);
    for (uint32_t i = 0; i <= limit - 6; ++i) run[0].push_back({static_cast<float>(i % 2), 0, 0});
    uepexptest::setLayers(*big, run);
    auto* lettering = new CLetteringDesign;
    owner.addDesign(lettering, 0);
    lettering->setSupportedCharacters("AB0");
    uepexptest::read(*lettering, kFont);
    ASSERT_EQ(owner.storedStitches(), limit - 6);
    lettering->setText("A");
    const Layers a = stitchesOf(*lettering);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(owner.storedStitches(), limit - 3) << "the two start jumps and the glyph's stitches";

    testsupport::TraceCapture capture;
    lettering->setText("AAAAAAAAAA");
    EXPECT_EQ(capture.count("UEPExp/Error/Default> Lettering refused: it takes the combination above 300000 stitches"),
              1);
    EXPECT_EQ(lettering->getText(), "A");
    EXPECT_EQ(stitchesOf(*lettering), a);
    EXPECT_NE(lettering->findGlyph('A'), nullptr);
    EXPECT_EQ(owner.storedStitches(), limit - 3);
    // What fits is laid out.
    lettering->setText("AB");
    EXPECT_EQ(lettering->getText(), "AB");
    EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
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
