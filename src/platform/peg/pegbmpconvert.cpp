/*
 * Decodes one uncompressed bitmap from memory into a 32-bit image. read() pulls in the entire
 * input, checks the header fields, then the palette's range, then the range of the pixel rows, and
 * allocates the image only after that; the row loop relies on these checks and tests no offset
 * itself. Numbers are assembled byte by byte, low byte first, so neither alignment nor the host's
 * byte order matters.
 */
#include "peg/pegbmpconvert.h"

#include <cstdlib>

#include "peg/pegbitmappool.h"

namespace peg {

namespace {

constexpr size_t kFileHead = 14;
constexpr size_t kInfoHead = 40;

uint32_t u16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
uint32_t u32(const uint8_t* p) { return u16(p) | (u16(p + 2) << 16); }

}  // namespace

int32_t PegBmpConvert::read(int32_t imageLimit) {
    // A limit below one counts as success: no input is pulled and no image is added.
    if (imageLimit < 1) return 1;
    pullAll();
    const std::vector<uint8_t>& b = held();
    const size_t size = b.size();
    // The length test must stand first: it covers the two signature bytes and the fixed header
    // offsets read below, the last of which ends at byte 49.
    if (size < kFileHead + kInfoHead || b[0] != 'B' || b[1] != 'M') return fail("BMP: not a bitmap file");
    const uint32_t dataOffset = u32(&b[10]);
    const uint32_t infoSize = u32(&b[14]);
    const auto width = static_cast<int32_t>(u32(&b[18]));
    const auto rawHeight = static_cast<int32_t>(u32(&b[22]));
    const uint32_t planes = u16(&b[26]);
    const uint32_t bits = u16(&b[28]);
    const uint32_t compression = u32(&b[30]);
    const uint32_t coloursUsed = u32(&b[46]);
    if (infoSize < kInfoHead || planes != 1) return fail("BMP: unknown header");
    if (compression != 0) return fail("BMP: compressed files are not read");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail("BMP: unknown depth");
    // INT32_MIN has no positive counterpart, so std::abs could not represent its result.
    if (rawHeight == INT32_MIN) return fail("BMP: bad size");
    const bool topDown = rawHeight < 0;
    const int32_t height = std::abs(rawHeight);
    if (width <= 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return fail("BMP: bad or too large size");

    // The palette follows the headers; the pixel rows, each padded to four bytes, follow at the
    // declared offset.
    std::vector<PegColour> palette;
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        const uint32_t entries = coloursUsed == 0 ? full : coloursUsed;
        if (entries > full) return fail("BMP: bad palette size");
        const size_t at = kFileHead + infoSize;
        // infoSize is compared on its own first, so the sum after it is only formed from a value
        // within the file.
        if (infoSize > size || at + size_t{entries} * 4 > size) return fail("BMP: palette beyond the file");
        // Sized for every index the depth can express, not just the entries given: a 4-bit file
        // with 10 colours still gets 16, the last six black.
        palette.assign(full, 0);
        for (uint32_t i = 0; i < entries; ++i) {
            const uint8_t* e = &b[at + size_t{i} * 4];
            palette[i] = rgb(e[2], e[1], e[0]);
        }
    }
    // Bits are rounded up to whole 32-bit words: 5 pixels of 24 bits make 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes with one of padding.
    const size_t rowBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // The offset is tested first because size - dataOffset is unsigned and would wrap.
    if (dataOffset > size || rowBytes * static_cast<size_t>(height) > size - dataOffset)
        return fail("BMP: pixel data beyond the file");

    PegBitmap* bitmap = newDecodedBitmap(width, height);
    if (!bitmap) return fail("BMP: out of memory");
    for (int32_t y = 0; y < height; ++y) {
        // Bottom-up files store the last row first: with height 3, output row 0 comes from stored
        // row 2.
        const uint8_t* in = &b[dataOffset + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y)];
        PegColour* out = bitmap->row32(y);
        for (int32_t x = 0; x < width; ++x) {
            switch (bits) {
                case 1:
                    // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
                    out[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1];
                    break;
                case 4:
                    out[x] = palette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                    break;
                case 8:
                    out[x] = palette[in[x]];
                    break;
                case 16: {
                    const uint32_t v = u16(in + 2 * x);
                    // Repeating the top three bits at the bottom stretches 0..31 over 0..255: 31
                    // gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
                    auto level = [](uint32_t five) { return static_cast<uint8_t>((five << 3) | (five >> 2)); };
                    out[x] = rgb(level((v >> 10) & 31), level((v >> 5) & 31), level(v & 31));
                    break;
                }
                case 24:
                    out[x] = rgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                    break;
                default:
                    out[x] = rgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
                    break;
            }
        }
    }
    addImage(bitmap);
    report(kConvertFrameDone);
    report(kConvertEnd);
    return 1;
}

}  // namespace peg
