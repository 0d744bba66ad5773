/*
 * Pins down the value types and colour arithmetic with small numbers that can be checked by hand:
 * saturating conversions, inclusive rectangles, packed points, message data, blending and the hue,
 * lightness and saturation scale. Each test builds its inputs locally, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "peg/pegcolour.h"
#include "peg/pegrecords.h"

namespace peg_tests {

using namespace peg;

TEST(PegRecords, SaturatingConversionGivesZeroForNanAndTheBoundBeyondTheRange) {
    EXPECT_EQ(saturateToInt32(std::nan("")), 0);
    EXPECT_EQ(saturateToInt32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(saturateToInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(saturateToInt32(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
    // Conversion truncates toward zero; rounding down would give -8.
    EXPECT_EQ(saturateToInt32(-7.9), -7);
    EXPECT_EQ(clampToInt16(int64_t{70000}), 32767);
    EXPECT_EQ(clampToInt16(int64_t{-70000}), -32768);
    EXPECT_EQ(clampToInt16(std::nan("")), 0);
    // Each coordinate saturates on its own; a plain 16-bit cast would wrap 70000 to 4464.
    EXPECT_EQ(PegPoint::of(70000, -70000), (PegPoint{32767, -32768}));
}

TEST(PegRecords, RectangleEdgesAreInclusive) {
    const PegRectangle r = PegRectangle::of(10, 20, 19, 24);
    // Both edges count: 19 - 10 + 1 = 10 columns and 24 - 20 + 1 = 5 rows.
    EXPECT_EQ(r.width(), 10);
    EXPECT_EQ(r.height(), 5);
    EXPECT_TRUE(r.contains(PegPoint{19, 24}));
    EXPECT_FALSE(r.contains(PegPoint{20, 24}));
    EXPECT_FALSE(r.isEmpty());
    // Right is one less than left, so the width is 0, which makes it empty despite its 5 rows.
    EXPECT_TRUE(PegRectangle::of(5, 5, 4, 9).isEmpty());
    EXPECT_EQ(PegRectangle::sized(10, 20, 10, 5), r);
    EXPECT_EQ(r.shifted(-10, 5), PegRectangle::of(0, 25, 9, 29));
}

TEST(PegRecords, IntersectionAndUnion) {
    const PegRectangle a = PegRectangle::of(0, 0, 9, 9);
    const PegRectangle b = PegRectangle::of(5, 8, 20, 30);
    EXPECT_TRUE(a.overlaps(b));
    EXPECT_EQ(a.intersect(b), PegRectangle::of(5, 8, 9, 9));
    EXPECT_EQ(a.unite(b), PegRectangle::of(0, 0, 20, 30));
    // Starts at column 10, just past a's last column 9: neighbours share no pixel.
    const PegRectangle apart = PegRectangle::of(10, 0, 12, 2);
    EXPECT_FALSE(a.overlaps(apart));
    EXPECT_TRUE(a.intersect(apart).isEmpty());
    EXPECT_EQ(a.unite(PegRectangle{}), a);
    EXPECT_EQ(PegRectangle{}.unite(b), b);
    EXPECT_TRUE(a.contains(PegRectangle::of(1, 1, 9, 9)));
    EXPECT_FALSE(a.contains(PegRectangle::of(1, 1, 10, 9)));
}

TEST(PegRecords, MessageDataReadsAsFloatAndPointPacksXLow) {
    PegMessage m;
    m.setFloat(1.2f);
    EXPECT_FLOAT_EQ(m.dataAsFloat(), 1.2f);
    const PegPoint p{-2, 300};
    // y 300 is 0x012C in the high half, x -2 is 0xFFFE in the low half; x's sign must not spill
    // into y.
    EXPECT_EQ(p.packed(), 0x012CFFFEu);
    EXPECT_EQ(PegPoint::fromPacked(p.packed()), p);
}

TEST(PegColour, MultiplicationTableAndBlend) {
    const uint8_t* m = multiplicationTable();
    EXPECT_EQ(m[255 * 256 + 255], 255);
    // Products are divided by 255 and truncated: 128 x 2 / 255 gives 1, 100 x 200 / 255 gives 78.
    EXPECT_EQ(m[128 * 256 + 2], 1);
    EXPECT_EQ(m[100 * 256 + 200], 78);
    // t = 0x7D over white: each term truncated on its own.
    const PegColour c = 0x7DD9D9D9;
    // 217 x 130 / 255 = 110 plus 125 makes 235.
    const uint32_t channel = 0xD9 * (255 - 0x7D) / 255 + 0xFF * 0x7D / 255;
    EXPECT_EQ(blend(c, 0xFFFFFF), rgb(channel, channel, channel));
    EXPECT_EQ(blend(0x00123456, 0xFFFFFF), 0x123456u);
    EXPECT_EQ(blend(0xFF123456, 0xABCDEF), 0xABCDEFu);
}

TEST(PegColour, HlsOnTheScaleOf252) {
    struct Case {
        PegColour colour;
        PegHls hls;
    };
    // The primaries lie 84 apart, a third of 252; greys have no hue of their own and report 168.
    const Case cases[] = {
        {rgb(255, 0, 0), {0, 126, 252}},     {rgb(0, 255, 0), {84, 126, 252}}, {rgb(0, 0, 255), {168, 126, 252}},
        {rgb(127, 127, 127), {168, 126, 0}}, {rgb(0, 0, 0), {168, 0, 0}},      {rgb(255, 255, 255), {168, 252, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgbToHls(c.colour), c.hls) << std::hex << c.colour;
        EXPECT_EQ(hlsToRgb(c.hls), c.colour & 0xFFFFFF) << std::hex << c.colour;
    }
    // A grey comes back as lightness x 255 / 252.
    EXPECT_EQ(hlsToRgb({0, 100, 0}), rgb(101, 101, 101));
    // Round trips stay close for colours.
    const PegColour colour = rgb(200, 120, 40);
    const PegColour back = hlsToRgb(rgbToHls(colour));
    EXPECT_NEAR(redOf(back), 200, 2);
    EXPECT_NEAR(greenOf(back), 120, 2);
    EXPECT_NEAR(blueOf(back), 40, 2);
}

}  // namespace peg_tests
