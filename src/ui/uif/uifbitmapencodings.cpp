#include "uif/uifbitmapencodings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fatal/assertionfailed.h"
#include "peg/imageconverter.h"
#include "peg/pegbitmappool.h"
#include "peg/pegconstants.h"

namespace UIF {

namespace {

uint8_t palette[256][3];
bool paletteBuilt = false;

void put16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

uint32_t get16(const uint8_t* at) { return at[0] | (uint32_t{at[1]} << 8); }
uint32_t get32(const uint8_t* at) { return get16(at) | (get16(at + 2) << 16); }

size_t bytesPerPixel(uint8_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 8:
            return 1;
        case 16:
            return 2;
        case 24:
            return 3;
        case 32:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

void initFixedPalette() {
    if (paletteBuilt) return;
    static const uint8_t l8[8] = {0, 34, 68, 102, 153, 187, 221, 255};
    static const uint8_t l4[4] = {0, 68, 187, 255};
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                uint8_t* entry = palette[(r << 5) | (g << 2) | b];
                entry[0] = l8[r];
                entry[1] = l8[g];
                entry[2] = l4[b];
            }
    paletteBuilt = true;
}

namespace {

// An indexed bitmap with its own palette, as 32-bit colours: encoded like the picture it draws.
struct Expanded {
    std::vector<peg::PegColour> pixels;
    peg::PegBitmap record;
};

bool ownPalette(const peg::PegBitmap* bitmap) {
    return bitmap->bitsPerPixel == 8 && (bitmap->flags & peg::kBitmapOwnPalette) && bitmap->palette;
}

Expanded expanded(const peg::PegBitmap* bitmap) {
    Expanded e;
    const size_t width = bitmap->width;
    e.pixels.resize(width * bitmap->height);
    for (int32_t y = 0; y < bitmap->height; ++y) {
        const uint8_t* in = bitmap->row8(y);
        for (size_t x = 0; x < width; ++x) e.pixels[static_cast<size_t>(y) * width + x] = bitmap->palette[in[x]];
    }
    e.record = *bitmap;
    e.record.bitsPerPixel = 32;
    e.record.flags &= static_cast<uint8_t>(~peg::kBitmapOwnPalette);
    e.record.palette = nullptr;
    e.record.rowIndex = nullptr;
    e.record.pixels = reinterpret_cast<uint8_t*>(e.pixels.data());
    if (bitmap->flags & peg::kBitmapHasTransparentColour)
        e.record.transparentColour = bitmap->palette[bitmap->transparentColour & 0xFF];
    return e;
}

}  // namespace

const uint8_t* fixedPaletteEntry(uint8_t index) {
    initFixedPalette();
    return palette[index];
}

uint8_t* bitmapToPegStream(const peg::PegBitmap* bitmap, size_t& length) {
    TQX_CHECK(bitmap != nullptr);
    if (ownPalette(bitmap)) {
        const Expanded whole = expanded(bitmap);
        return bitmapToPegStream(&whole.record, length);
    }
    const size_t n = size_t{bitmap->width} * bitmap->height * bytesPerPixel(bitmap->bitsPerPixel);
    length = 13 + n;
    auto* out = new uint8_t[length];
    std::memcpy(out, "peg", 3);
    out[3] = bitmap->flags;
    out[4] = bitmap->bitsPerPixel;
    put16(out + 5, bitmap->width);
    put16(out + 7, bitmap->height);
    put32(out + 9, bitmap->transparentColour);
    if (n && bitmap->bitsPerPixel == 32) {
        const size_t row = size_t{bitmap->width} * 4;
        for (uint32_t y = 0; y < bitmap->height; ++y)
            std::memcpy(out + 13 + y * row, bitmap->row32(static_cast<int32_t>(y)), row);
    } else if (n) {
        std::memcpy(out + 13, bitmap->pixels, n);
    }
    return out;
}

uint8_t* bitmapToBmpStream(const peg::PegBitmap* bitmap, size_t& length) {
    TQX_CHECK(bitmap != nullptr);
    if (ownPalette(bitmap)) {
        const Expanded whole = expanded(bitmap);
        return bitmapToBmpStream(&whole.record, length);
    }
    length = 0;
    const uint32_t w = bitmap->width;
    const uint32_t h = bitmap->height;
    uint32_t sourceRow = 0;
    uint32_t paletteSize = 0;
    uint32_t bitCount = 0;
    switch (bitmap->bitsPerPixel) {
        case 1:
            sourceRow = (w + 7) / 8, paletteSize = 2, bitCount = 1;
            break;
        case 2:  // counted as a 4-bit image of the same width
        case 4:
            sourceRow = (w + 1) / 2, paletteSize = 16, bitCount = 4;
            break;
        case 8:
            sourceRow = w, paletteSize = 256, bitCount = 8;
            break;
        case 16:
            sourceRow = 2 * w, bitCount = 16;
            break;
        case 24:
            sourceRow = 3 * w, bitCount = 24;
            break;
        case 32:
            sourceRow = 4 * w, bitCount = 24;
            break;
        default:
            return nullptr;
    }
    const uint32_t written = bitmap->bitsPerPixel == 32 ? 3 * w : sourceRow;
    const uint32_t padded = (written + 3) / 4 * 4;
    const uint32_t imageSize = padded * h;
    const uint32_t fileSize = imageSize + 4 * paletteSize + 54;
    length = size_t{fileSize} + 3;
    auto* out = new uint8_t[length]();
    std::memcpy(out, "bmp", 3);
    uint8_t* file = out + 3;
    put16(file, 19778);
    put32(file + 2, fileSize);
    put32(file + 10, 54 + 4 * paletteSize);
    put32(file + 14, 40);
    put32(file + 18, w);
    put32(file + 22, h);
    put16(file + 26, 1);
    put16(file + 28, bitCount);
    put32(file + 34, imageSize);
    put32(file + 46, paletteSize);
    put32(file + 50, paletteSize);
    initFixedPalette();
    const uint32_t coloured = bitmap->bitsPerPixel == 2 ? 4 : paletteSize;
    for (uint32_t i = 0; i < coloured; ++i) {
        uint8_t* entry = file + 54 + 4 * i;
        entry[0] = palette[i][2];
        entry[1] = palette[i][1];
        entry[2] = palette[i][0];
    }
    uint8_t* rows = file + 54 + 4 * paletteSize;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* source = bitmap->bitsPerPixel == 32
                                    ? reinterpret_cast<const uint8_t*>(bitmap->row32(static_cast<int32_t>(h - 1 - y)))
                                    : bitmap->pixels + size_t{h - 1 - y} * sourceRow;
        uint8_t* target = rows + size_t{y} * padded;
        if (bitmap->bitsPerPixel == 32) {
            for (uint32_t x = 0; x < w; ++x) std::memcpy(target + 3 * x, source + 4 * x, 3);
        } else if (bitmap->bitsPerPixel == 24 && !(bitmap->flags & peg::kBitmapRgb24)) {
            for (uint32_t x = 0; x < w; ++x) {
                target[3 * x] = source[3 * x + 2];
                target[3 * x + 1] = source[3 * x + 1];
                target[3 * x + 2] = source[3 * x];
            }
        } else if (bitmap->bitsPerPixel == 2) {
            for (uint32_t i = 0; 2 * i < written; ++i) {
                const uint8_t b = source[i];
                target[2 * i] = static_cast<uint8_t>((((b >> 6) & 3) << 4) | ((b >> 4) & 3));
                if (2 * i + 1 < written) target[2 * i + 1] = static_cast<uint8_t>((((b >> 2) & 3) << 4) | (b & 3));
            }
        } else {
            std::memcpy(target, source, written);
        }
    }
    return out;
}

peg::PegBitmap* readPegStream(const uint8_t* bytes, size_t length) {
    if (length < 10) return nullptr;
    const uint8_t flags = bytes[0];
    const uint8_t depth = bytes[1];
    const uint32_t width = get16(bytes + 2);
    const uint32_t height = get16(bytes + 4);
    (void)get32(bytes + 6);
    if (width == 0 || height == 0 || width > peg::kMaxImageSide || height > peg::kMaxImageSide) return nullptr;
    peg::PegBitmap* bitmap = peg::newBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), 32);
    if (!bitmap) return nullptr;
    bitmap->flags = flags & static_cast<uint8_t>(~(peg::kBitmapOwnPalette | peg::kBitmapRgb24));
    const size_t sourceBytes = depth == 16 ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 1;
    const uint8_t* source = bytes + 10;
    const size_t available = length - 10;
    const size_t count = size_t{width} * height;
    auto* target = reinterpret_cast<peg::PegColour*>(bitmap->pixels);
    uint32_t transparent = 0xFFFFFF;
    if (depth == 32) {
        std::memcpy(target, source, std::min(available, count * 4));
    } else {
        const size_t pixels = std::min(count, available / sourceBytes);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = source + i * sourceBytes;
            if (sourceBytes == 1) {
                const uint32_t b = p[0];
                target[i] = ((b & 0xE0) << 16) | (((b << 3) & 0xE0) << 8) | ((b << 6) & 0xFF);
            } else if (sourceBytes == 2) {
                const uint32_t v = (uint32_t{p[0]} << 8) | p[1];
                target[i] = (((v >> 11) << 3) << 16) | ((((v >> 5) & 0x3F) << 2) << 8) | ((v & 0x1F) << 3);
            } else {
                target[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            }
        }
        if (sourceBytes == 1) transparent = 0xE0E0C0;
        if (sourceBytes == 2) transparent = 0xF8FCF8;
    }
    bitmap->flags |= peg::kBitmapHasTransparentColour;
    bitmap->transparentColour = transparent;
    bitmap->bitsPerPixel = 32;
    return bitmap;
}

}  // namespace UIF
