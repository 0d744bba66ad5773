#pragma once
// Colour arithmetic of the kit: blending through the 256 x 256 table and the HLS conversion.
#include <algorithm>
#include <cstdint>

#include "peg/pegrecords.h"

namespace peg {

// Entry i * 256 + j = i * j / 255.
const uint8_t* multiplicationTable();

// c over below with c's top byte t as the part of below that shows through:
// each channel c * (255 - t) / 255 + below * t / 255, each term truncated; the result is opaque.
inline PegColour blend(PegColour c, PegColour below) {
    const uint8_t* m = multiplicationTable();
    const uint32_t t = c >> 24;
    const uint8_t* keep = m + (255 - t) * 256;
    const uint8_t* show = m + t * 256;
    const uint32_t r = keep[(c >> 16) & 0xFF] + show[(below >> 16) & 0xFF];
    const uint32_t g = keep[(c >> 8) & 0xFF] + show[(below >> 8) & 0xFF];
    const uint32_t b = keep[c & 0xFF] + show[below & 0xFF];
    return (r << 16) | (g << 8) | b;
}

// c drawn over the pixel: stored when its top byte is 0, nothing at 255, blended otherwise.
inline void drawPixel(PegColour* p, PegColour c) {
    const uint32_t t = c >> 24;
    if (t == 0)
        *p = c;
    else if (t != 255)
        *p = blend(c, *p);
}

// Whether no colour of a palette of 256 lets what is below show through (each top byte 0).
inline bool opaquePalette(const PegColour* palette) {
    return std::all_of(palette, palette + 256, [](PegColour c) { return (c >> 24) == 0; });
}

// Hue, lightness and saturation on the 0..252 scale.
struct PegHls {
    int32_t hue = 0;
    int32_t lightness = 0;
    int32_t saturation = 0;
    bool operator==(const PegHls&) const = default;
};

constexpr int32_t kHlsMax = 252;

PegHls rgbToHls(PegColour colour);      // ignores the top byte
PegColour hlsToRgb(const PegHls& hls);  // an opaque colour

}  // namespace peg
