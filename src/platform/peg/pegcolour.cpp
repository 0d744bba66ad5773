/*
 * Supplies the product table that blending looks up and converts colours to and from HLS in
 * integer arithmetic. Both conversions use the 0..252 scale, which divides evenly by 2, 3 and 6,
 * so the hue sectors have whole bounds. A round trip is not exact: 256 grey levels share 253
 * lightness values.
 */
#include "peg/pegcolour.h"

#include <algorithm>

namespace peg {

namespace {

constexpr int32_t kRgbMax = 255;
// Pure blue has this hue, 168, too, so a grey is told by saturation 0 and not by its hue.
constexpr int32_t kUndefinedHue = kHlsMax * 2 / 3;

// Made by the compiler: read-only data of the program's file rather than memory of its own.
struct Table {
    uint8_t entries[256 * 256];
};

constexpr Table makeTable() {
    Table table{};
    for (uint32_t k = 0; k < 256 * 256; ++k) table.entries[k] = static_cast<uint8_t>((k >> 8) * (k & 0xFF) / 255);
    return table;
}

constexpr Table kTable = makeTable();

int32_t hueToRgb(int32_t n1, int32_t n2, int32_t hue) {
    // Callers shift a hue by at most a third of the circle, so for a hue in 0..252 one correction
    // brings it back into range.
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

}  // namespace

const uint8_t* multiplicationTable() { return kTable.entries; }

PegHls rgbToHls(PegColour colour) {
    const int32_t r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
    const int32_t high = std::max({r, g, b});
    const int32_t low = std::min({r, g, b});
    PegHls hls;
    hls.lightness = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (high == low) {
        hls.saturation = 0;
        hls.hue = kUndefinedHue;
        return hls;
    }
    const int32_t span = high - low;
    // Neither divisor can be zero here, since high > low leaves the sum strictly between 0 and
    // 510.
    if (hls.lightness <= kHlsMax / 2)
        hls.saturation = (span * kHlsMax + (high + low) / 2) / (high + low);
    else
        hls.saturation = (span * kHlsMax + (2 * kRgbMax - high - low) / 2) / (2 * kRgbMax - high - low);
    // Each is a channel's distance below the maximum, scaled to a sixth of the circle. For 255,
    // 128, 0 they are 0, 21 and 42, so red leads and the hue is 42 - 21 = 21.
    const int32_t rd = ((high - r) * (kHlsMax / 6) + span / 2) / span;
    const int32_t gd = ((high - g) * (kHlsMax / 6) + span / 2) / span;
    const int32_t bd = ((high - b) * (kHlsMax / 6) + span / 2) / span;
    if (r == high)
        hls.hue = bd - gd;
    else if (g == high)
        hls.hue = kHlsMax / 3 + rd - bd;
    else
        hls.hue = kHlsMax * 2 / 3 + gd - rd;
    if (hls.hue < 0) hls.hue += kHlsMax;
    if (hls.hue > kHlsMax) hls.hue -= kHlsMax;
    return hls;
}

PegColour hlsToRgb(const PegHls& hls) {
    const int32_t l = hls.lightness, s = hls.saturation, h = hls.hue;
    if (s == 0) {
        const auto v = static_cast<uint8_t>(std::clamp(l * kRgbMax / kHlsMax, 0, 255));
        return rgb(v, v, v);
    }
    // m2 is the upper channel level; m1 mirrors it about the lightness, so the two average to l.
    const int32_t m2 =
        l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax : l + s - (l * s + kHlsMax / 2) / kHlsMax;
    const int32_t m1 = 2 * l - m2;
    auto channel = [&](int32_t hue) {
        return static_cast<uint8_t>(std::clamp((hueToRgb(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255));
    };
    return rgb(channel(h + kHlsMax / 3), channel(h), channel(h - kHlsMax / 3));
}

}  // namespace peg
