#pragma once
// The kit's plain records: points, rectangles, colours, messages, bitmaps and captures.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "peg/pegconstants.h"
#include "peg/pegpresentallocator.h"

namespace peg {

class PegThing;

// Saturating conversions for values that become coordinates or pixels.
int32_t saturateToInt32(double value);  // NaN gives 0, beyond the range the nearest bound
inline int16_t clampToInt16(int64_t value) {
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
inline int16_t clampToInt16(double value) { return clampToInt16(static_cast<int64_t>(saturateToInt32(value))); }

struct PegPoint {
    int16_t x = 0;
    int16_t y = 0;

    static PegPoint of(int64_t x, int64_t y) { return {clampToInt16(x), clampToInt16(y)}; }
    // x in the low and y in the high 16 bits.
    static PegPoint fromPacked(uint32_t packed) {
        return {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
    }
    uint32_t packed() const {
        return static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
    }
    bool operator==(const PegPoint&) const = default;
};

// Both edges inclusive; empty when right < left or bottom < top.
struct PegRectangle {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = -1;
    int16_t bottom = -1;

    static PegRectangle of(int64_t left, int64_t top, int64_t right, int64_t bottom) {
        return {clampToInt16(left), clampToInt16(top), clampToInt16(right), clampToInt16(bottom)};
    }
    static PegRectangle sized(int64_t left, int64_t top, int64_t width, int64_t height) {
        return of(left, top, left + width - 1, top + height - 1);
    }

    bool isEmpty() const { return right < left || bottom < top; }
    int32_t width() const { return int32_t{right} - left + 1; }
    int32_t height() const { return int32_t{bottom} - top + 1; }
    bool contains(PegPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool contains(const PegRectangle& r) const {
        return !r.isEmpty() && r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    bool overlaps(const PegRectangle& r) const {
        return !isEmpty() && !r.isEmpty() && r.left <= right && r.right >= left && r.top <= bottom && r.bottom >= top;
    }
    // The common part; an empty rectangle when there is none.
    PegRectangle intersect(const PegRectangle& r) const {
        if (!overlaps(r)) return {};
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
    }
    // The smallest rectangle holding both; an empty one does not count.
    PegRectangle unite(const PegRectangle& r) const {
        if (r.isEmpty()) return *this;
        if (isEmpty()) return r;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    PegRectangle shifted(int32_t dx, int32_t dy) const { return of(left + dx, top + dy, right + dx, bottom + dy); }
    bool operator==(const PegRectangle&) const = default;
};

// Packed 0xTTRRGGBB; the top byte is the transparency (0 opaque, 255 invisible).
using PegColour = uint32_t;

constexpr PegColour rgb(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }
constexpr uint8_t transparencyOf(PegColour c) { return static_cast<uint8_t>(c >> 24); }
constexpr uint8_t redOf(PegColour c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t greenOf(PegColour c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t blueOf(PegColour c) { return static_cast<uint8_t>(c); }

struct PegColourSet {
    PegColour foreground = 0;  // lines and frames
    PegColour background = 0;  // fills
    uint8_t fillFlags = 0;     // kFillNone, kFillPlain or one of the patterned fills
};

struct PegMessage {
    uint16_t type = 0;
    uint32_t data = 0;  // also read as a 32-bit float (wheel, gestures)
    PegPoint point;
    PegThing* target = nullptr;
    PegThing* source = nullptr;
    PegMessage* link = nullptr;
    int16_t user[2] = {0, 0};  // pointer deltas; key state

    float dataAsFloat() const {
        float f;
        std::memcpy(&f, &data, sizeof f);
        return f;
    }
    void setFloat(float f) { std::memcpy(&data, &f, sizeof f); }
};

// Pixels in rows without padding: 4 bytes per pixel at 32 bits (PegColour), 3 at 24, 1 at 8 (an
// index into the own palette, kept after the indexes in the same block, or the screen's).
// A 32-bit bitmap, or an 8-bit one with its own palette, may keep each distinct row once: then
// rowIndex gives, per row, the number of its copy in pixels (see compactBitmap); row32 and row8
// read either form.
struct PegBitmap {
    // What the colours of an 8-bit bitmap's palette, or the pixels of a 32-bit one, are known to
    // be: not known (looked at on each draw), all opaque, or some blended; compactBitmap knows it of
    // the palette it makes and of the pixels it keeps in 32 bits, which are then not drawn into.
    enum class PaletteAlpha : uint8_t { kUnknown, kOpaque, kBlended };

    uint8_t flags = 0;
    uint8_t bitsPerPixel = 32;
    uint16_t width = 0;
    uint16_t height = 0;
    PaletteAlpha paletteAlpha = PaletteAlpha::kUnknown;
    uint32_t transparentColour = 0;  // a packed colour, or a palette index at 8 bits
    uint8_t* pixels = nullptr;
    const PegColour* palette = nullptr;  // 256 entries when kBitmapOwnPalette is set
    const uint16_t* rowIndex = nullptr;  // height entries when rows are shared

    PegColour* row32(int32_t y) const {
        const size_t row = rowIndex ? rowIndex[y] : static_cast<size_t>(y);
        return reinterpret_cast<PegColour*>(pixels) + row * width;
    }
    const uint8_t* row8(int32_t y) const {
        const size_t row = rowIndex ? rowIndex[y] : static_cast<size_t>(y);
        return pixels + row * width;
    }
    // Whether a plain draw lays every pixel as it is: none keyed out, all known opaque (a 32-bit
    // bitmap, or an 8-bit one with its own palette, once compactBitmap has looked at it).
    bool drawsOpaque() const {
        return readable() && !(flags & kBitmapHasTransparentColour) && paletteAlpha == PaletteAlpha::kOpaque;
    }
    // Whether pixelAt reads it: 32 bits, or 8 with its own palette.
    bool readable() const {
        return pixels && (bitsPerPixel == 32 || (bitsPerPixel == 8 && palette && (flags & kBitmapOwnPalette)));
    }
    // The colour at (x, y) of a readable bitmap, and whether its transparent colour leaves it out.
    PegColour pixelAt(int32_t x, int32_t y) const { return bitsPerPixel == 32 ? row32(y)[x] : palette[row8(y)[x]]; }
    bool keyedAt(int32_t x, int32_t y) const {
        if (!(flags & kBitmapHasTransparentColour)) return false;
        return bitsPerPixel == 32 ? row32(y)[x] == transparentColour : row8(y)[x] == transparentColour;
    }
};

// A screen rectangle and the 32-bit bitmap captured from it; a large capture's pixels are present
// before they are written.
struct PegCapture {
    using Pixels = std::vector<PegColour, PegPresentAllocator<PegColour>>;
    PegRectangle rectangle;
    PegBitmap bitmap;
    Pixels pixels;
};

}  // namespace peg
