/*
 * Builds PNG, BMP and GIF files in memory, feeds them to the image converters and compares the
 * bitmaps that come out with the values the pictures were made from. The encoders and the expected
 * pixels share the same small formulas, so a change to one formula must be made on both sides. A
 * Feeder holds the bytes, hands them to a converter in chunks and records the statuses reported,
 * which some tests check as well. GIF decoding is also held against giflib's own reader, and the
 * PNG writer is checked by reading its files back. The last tests give damaged and oversized
 * input, which must end in a refusal.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "peg/pegbitmappool.h"
#include "peg/pegbmpconvert.h"
#include "peg/peggifconvert.h"
#include "peg/pegpng.h"
#include "peg/pegpngconvert.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "imagefeeder.h"
#include "pngmemorywriter.h"

namespace peg_tests {

using namespace peg;
using Bytes = std::vector<uint8_t>;

// A test picture: colours from the position, alpha falling to the right.
PegColour colourAt(int32_t x, int32_t y) {
    // The casts keep the low byte of each product, so the colours wrap: (7, 5) gives 259, 265 and
    // 58, stored as 3, 9 and 58. Callers OR a transparency into the top byte, so the colour must
    // leave that byte clear.
    return rgb(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53), static_cast<uint8_t>((x ^ y) * 29));
}

Bytes encodePng(int32_t w, int32_t h, bool alpha) {
    // Alpha drops by 10 per column, so with alpha on the width must not exceed 26 or the value
    // wraps below zero. At x = 19 it is 65.
    return testsupport::encodePng(w, h, [&](int32_t x, int32_t y) {
        const PegColour c = colourAt(x, y);
        return std::array<uint8_t, 4>{redOf(c), greenOf(c), blueOf(c),
                                      static_cast<uint8_t>(alpha ? 255 - x * 10 : 255)};
    });
}

// A GIF of frames of indices with a global table of 256 grey levels; frame i is w - i x h - i
// at (i, i), index (x + y + i) & 255, delay 10 x (i + 1), index 7 transparent on odd frames.
Bytes encodeGif(int32_t w, int32_t h, int32_t frames, bool animated) {
    return testsupport::encodeGif(w, h, frames, animated, 7, [](int32_t i, int32_t x, int32_t y) {
        return static_cast<uint8_t>((x + y + i) & 255);
    });
}

// A BMP of the depth: indices (x + 2y) mod the palette size for 1-8 bits, else colourAt.
Bytes encodeBmp(int32_t w, int32_t h, int bits, bool topDown) {
    // Zero stands for "no palette" and is tested as such below, where the index is worked out.
    const uint32_t paletteSize = bits <= 8 ? 1u << bits : 0;
    // BMP rows are padded to a multiple of four bytes. 13 pixels of 24 bits are 312 bits, which
    // round up to ten 32-bit words, 40 bytes for 39 of data.
    const size_t rowBytes = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header; palette entries take four bytes
    // each, so the pixels of an 8-bit file start at 1078.
    const uint32_t offset = 54 + paletteSize * 4;
    Bytes b(offset + rowBytes * static_cast<size_t>(h), 0);
    // Writes the low byte first, as BMP requires, whatever the byte order of the machine.
    auto put16 = [&](size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A negative height is how a BMP says that its first stored row is the top one. The header
    // fields not written here stay zero, among them the compression at 30 (none) and the colours
    // used at 46 (the full palette).
    put32(22, static_cast<uint32_t>(topDown ? -h : h));
    put16(26, 1);
    put16(28, static_cast<uint32_t>(bits));
    for (uint32_t i = 0; i < paletteSize; ++i) {
        const PegColour c = colourAt(static_cast<int32_t>(i), static_cast<int32_t>(i) + 1);
        // Entries are stored blue, green, red, with a fourth byte left zero. Entry i has the
        // colour of position (i, i + 1), which expectedBmpPixel repeats.
        b[54 + 4 * i] = blueOf(c);
        b[55 + 4 * i] = greenOf(c);
        b[56 + 4 * i] = redOf(c);
    }
    for (int32_t y = 0; y < h; ++y) {
        // In the usual bottom-up order the picture's last row is stored first: with h = 7, row 0
        // goes to stored row 6.
        uint8_t* row = &b[offset + rowBytes * static_cast<size_t>(topDown ? y : h - 1 - y)];
        for (int32_t x = 0; x < w; ++x) {
            // The test for a palette also keeps the modulo from dividing by zero at 16 bits and
            // more.
            const uint32_t index = paletteSize ? static_cast<uint32_t>(x + 2 * y) % paletteSize : 0;
            const PegColour c = colourAt(x, y);
            switch (bits) {
                case 1:
                    // The leftmost pixel takes the highest bit: x = 9 goes to bit 6 of byte 1. OR
                    // is enough because the buffer starts zeroed.
                    row[x / 8] |= static_cast<uint8_t>(index << (7 - x % 8));
                    break;
                case 4:
                    // The even pixel takes the high half of the byte, the odd one the low half.
                    row[x / 2] |= static_cast<uint8_t>(index << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<uint8_t>(index);
                    break;
                case 16: {
                    // Five bits for each channel, red in bits 10 to 14; the top bit stays clear.
                    const uint32_t v = ((redOf(c) >> 3) << 10) | ((greenOf(c) >> 3) << 5) | (blueOf(c) >> 3);
                    row[2 * x] = static_cast<uint8_t>(v);
                    row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                    break;
                }
                case 24:
                    row[3 * x] = blueOf(c);
                    row[3 * x + 1] = greenOf(c);
                    row[3 * x + 2] = redOf(c);
                    break;
                default:
                    row[4 * x] = blueOf(c);
                    row[4 * x + 1] = greenOf(c);
                    row[4 * x + 2] = redOf(c);
                    row[4 * x + 3] = 0x55;  // not read
                    break;
            }
        }
    }
    return b;
}

// Gives the 32-bit pixel a converter should deliver for encodeBmp's picture at that depth. It
// repeats the index and palette formulas of the encoder, so the two must change together.
PegColour expectedBmpPixel(int32_t x, int32_t y, int bits) {
    if (bits <= 8) {
        const uint32_t index = static_cast<uint32_t>(x + 2 * y) % (1u << bits);
        return colourAt(static_cast<int32_t>(index), static_cast<int32_t>(index) + 1);
    }
    const PegColour c = colourAt(x, y);
    if (bits != 16) return c;
    // Five stored bits are widened to eight by repeating their top three bits at the bottom. 37 is
    // stored as 4 and comes back as 32 | 1 = 33, and 255 comes back as 255 rather than 248.
    auto level = [](uint8_t v) { return static_cast<uint8_t>((v >> 3 << 3) | (v >> 3 >> 2)); };
    return rgb(level(redOf(c)), level(greenOf(c)), level(blueOf(c)));
}

using Bitmap = std::unique_ptr<PegBitmap, void (*)(PegBitmap*)>;
// Takes over the bitmap, which is then given back through deleteBitmap instead of delete. A null
// pointer is fine, as unique_ptr does not call its deleter for one.
Bitmap hold(PegBitmap* b) { return Bitmap(b, deleteBitmap); }

// The one picture a PNG converter reads from the feeder; null, said as a failure, when it reads none.
Bitmap readPng(Feeder& feeder) {
    // The feeder is attached and the output mode set before read, and convert runs before the
    // image is taken. The converter ends with this function while the caller goes on using the
    // bitmap.
    PegPngConvert converter;
    feeder.attach(converter);
    converter.setOutputMode(kColourMode32);
    if (converter.read(1) != 1) {
        ADD_FAILURE() << converter.errorText();
        return hold(nullptr);
    }
    converter.convert();
    if (converter.imageCount() != 1) {
        ADD_FAILURE() << converter.imageCount() << " images";
        return hold(nullptr);
    }
    return hold(converter.image(0));
}

TEST(PegImageConvert, PngPixelsAndAlphaAsTransparency) {
    for (const bool alpha : {false, true}) {
        Feeder feeder{encodePng(20, 12, alpha)};
        const Bitmap bitmap = readPng(feeder);  // the image outlives the converter
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->width, 20);
        ASSERT_EQ(bitmap->height, 12);
        EXPECT_EQ(bitmap->bitsPerPixel, 32);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(bitmap->row32(y)[x], colourAt(x, y) | (alpha ? uint32_t(x * 10) << 24 : 0)) << x << "," << y;
        const std::vector<uint32_t> tail = {kConvertFrameDone, kConvertEnd};
        // Checked first, since stepping back two from the end of a shorter list would be
        // undefined.
        ASSERT_GE(feeder.statuses.size(), 2u);
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), feeder.statuses.end() - 2));
    }
}

// An indexed PNG of 8-bit indices (x + y) % entries, with alpha 255 - 60 i for the first
// alphas entries of the palette (i, 2 i, 3 i).
Bytes encodeIndexed(int32_t w, int32_t h, int entries, int alphas) {
    return pngInMemory([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> palette;
        std::vector<png_byte> alpha;
        for (int i = 0; i < entries; ++i)
            palette.push_back(
                png_color{static_cast<png_byte>(i), static_cast<png_byte>(2 * i), static_cast<png_byte>(3 * i)});
        // The alphas list may be shorter than the palette; PNG takes the entries left out as
        // opaque. The formula holds for at most five entries, as 255 - 60 * 5 is below zero.
        for (int i = 0; i < alphas; ++i) alpha.push_back(static_cast<png_byte>(255 - 60 * i));
        png_set_PLTE(png, info, palette.data(), entries);
        // Leaves the chunk out altogether when there are no alphas, which is the first case of the
        // test below. Palette and transparency must be set before png_write_info, which writes
        // them ahead of the pixels.
        if (alphas > 0) png_set_tRNS(png, info, alpha.data(), alphas, nullptr);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(w));
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) row[static_cast<size_t>(x)] = static_cast<png_byte>((x + y) % entries);
            png_write_row(png, row.data());
        }
    });
}

// Indexed pictures read through their palette, with the alpha of their transparency entries.
TEST(PegImageConvert, IndexedPngPixelsAndTransparentEntries) {
    for (const int alphas : {0, 3}) {
        Feeder feeder{encodeIndexed(30, 7, 5, alphas)};
        const Bitmap bitmap = readPng(feeder);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->width, 30);
        ASSERT_EQ(bitmap->height, 7);
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 30; ++x) {
                const int i = (x + y) % 5;
                // With three alphas the five entries have transparencies 0, 60, 120, 0 and 0: the
                // first is listed but opaque, the last two are not listed.
                const PegColour transparency = i < alphas ? static_cast<PegColour>(60 * i) << 24 : 0;
                ASSERT_EQ(bitmap->row32(y)[x],
                          (rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i)) |
                           transparency))
                    << x << "," << y << " alphas " << alphas;
            }
    }
}

// The kit's own PNG files read back as the pixels written: indexed when the picture has at most
// 256 colours and that form is asked for, RGB otherwise; written fast (unfiltered, least
// compressed) as written small.
TEST(PegImageConvert, PngWrittenByTheKitReadsBackInEitherForm) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        PegColour (*colour)(int32_t x, int32_t y);
        PngColours asked;
        uint8_t colourType;  // of the file's header: 3 indexed, 2 RGB
        PngEffort effort = PngEffort::kSmallFile;
    };
    // The pair (x % 16, (y + x / 16) % 16) takes 16 x 16 values, and colourAt gives each its own
    // colour, so that picture has exactly 256. Replacing the pixel at (39, 39) by 0x123456, which
    // is not among them, makes 257: the colour it covers also stands elsewhere. The two sit on
    // either side of the limit for the indexed form.
    const Case cases[] = {
        {"few colours, indexed", [](int32_t x, int32_t y) { return colourAt(x % 4, y % 4); },
         PngColours::kIndexedWhenFew, 3},
        {"256 colours, indexed", [](int32_t x, int32_t y) { return colourAt(x % 16, (y + x / 16) % 16); },
         PngColours::kIndexedWhenFew, 3},
        {"257 colours, RGB",
         [](int32_t x, int32_t y) { return y == 39 && x == 39 ? 0x123456u : colourAt(x % 16, (y + x / 16) % 16); },
         PngColours::kIndexedWhenFew, 2},
        {"few colours, RGB asked", [](int32_t x, int32_t y) { return colourAt(x % 4, y % 4); }, PngColours::kRgb, 2},
        {"257 colours, RGB written fast",
         [](int32_t x, int32_t y) { return y == 39 && x == 39 ? 0x123456u : colourAt(x % 16, (y + x / 16) % 16); },
         PngColours::kRgb, 2, PngEffort::kFast},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PegColour> pixels(40 * 40);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) pixels[static_cast<size_t>(y) * 40 + x] = c.colour(x, y);
        const std::string path = dir.file("picture.png");
        // The three 40s are the buffer's width, height and row length in pixels; 100 is full
        // intensity.
        ASSERT_TRUE(
            writePng(path, pixels.data(), 40, 40, 40, PegRectangle::sized(0, 0, 40, 40), 100, c.asked, c.effort));
        std::ifstream in(path, std::ios::binary);
        Feeder feeder{Bytes(std::istreambuf_iterator<char>(in), {})};
        ASSERT_GT(feeder.bytes.size(), 25u);
        // The colour type is byte 25 of a PNG: 8 of signature, 8 of chunk length and name, 4 each
        // of width and height, then the bit depth at 24.
        EXPECT_EQ(feeder.bytes[25], c.colourType);
        const Bitmap bitmap = readPng(feeder);
        ASSERT_NE(bitmap, nullptr);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(bitmap->row32(y)[x], c.colour(x, y)) << x << "," << y;
    }
}

// A rectangle inside a wider buffer is written as its own pixels' channels, whatever their top
// byte holds, at full intensity (the buffer's rows handed to libpng as they are) as at another.
TEST(PegImageConvert, PngOfARectangleOfAWiderBufferHoldsItsChannels) {
    // The top byte is filled with x * 4, at most 252, so a writer that lets it into a channel or
    // takes it for alpha shows up.
    std::vector<PegColour> pixels(64 * 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 64; ++x)
            pixels[static_cast<size_t>(y) * 64 + x] = (static_cast<PegColour>(x * 4) << 24) | colourAt(x, y);
    const PegRectangle rect = PegRectangle::sized(5, 3, 30, 12);
    testsupport::TempDir dir;
    for (const int32_t intensity : {100, 50})
        for (const PngEffort effort : {PngEffort::kFast, PngEffort::kSmallFile}) {
            SCOPED_TRACE(::testing::Message()
                         << "intensity " << intensity << ", fast " << (effort == PngEffort::kFast));
            const std::string path = dir.file("rect.png");
            ASSERT_TRUE(writePng(path, pixels.data(), 64, 20, 64, rect, intensity, PngColours::kRgb, effort));
            std::ifstream in(path, std::ios::binary);
            Feeder feeder{Bytes(std::istreambuf_iterator<char>(in), {})};
            const Bitmap bitmap = readPng(feeder);
            ASSERT_NE(bitmap, nullptr);
            ASSERT_EQ(bitmap->width, 30);
            ASSERT_EQ(bitmap->height, 12);
            // Integer arithmetic rounding down: at intensity 50 a level of 37 becomes 18.
            const auto scaled = [intensity](uint32_t v) { return std::min<uint32_t>(v * intensity / 100, 255); };
            for (int32_t y = 0; y < 12; ++y)
                for (int32_t x = 0; x < 30; ++x) {
                    // Pixel (0, 0) of the file is (5, 3) of the buffer, so the row step of 64 and
                    // the rectangle's offset are both put to the test.
                    const PegColour c = colourAt(x + 5, y + 3);
                    const PegColour want = (scaled(redOf(c)) << 16) | (scaled(greenOf(c)) << 8) | scaled(blueOf(c));
                    ASSERT_EQ(bitmap->row32(y)[x] & 0xFFFFFFu, want) << x << "," << y;
                }
        }
}

// The bytes encoded in memory are the file written, and written again as they are; a rectangle
// outside the buffer gives no bytes, which write no file.
TEST(PegImageConvert, APngEncodedInMemoryIsTheFileWritten) {
    std::vector<PegColour> pixels(64 * 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 64; ++x) pixels[static_cast<size_t>(y) * 64 + x] = colourAt(x, y);
    const PegRectangle rect = PegRectangle::sized(5, 3, 30, 12);
    testsupport::TempDir dir;
    const auto fileOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    for (const PngEffort effort : {PngEffort::kFast, PngEffort::kSmallFile}) {
        Bytes bytes;
        // The namespace has to be named: the encodePng defined above in peg_tests hides the one
        // that the using directive brings in from peg.
        ASSERT_TRUE(peg::encodePng(bytes, pixels.data(), 64, 20, 64, rect, 100, PngColours::kRgb, effort));
        ASSERT_TRUE(writePng(dir.file("written.png"), pixels.data(), 64, 20, 64, rect, 100, PngColours::kRgb, effort));
        EXPECT_EQ(fileOf(dir.file("written.png")), bytes);
        ASSERT_TRUE(writePngBytes(dir.file("again.png"), bytes));
        EXPECT_EQ(fileOf(dir.file("again.png")), bytes);

        // The rectangle starts at x = 64, one past the last column, so nothing of it lies in the
        // buffer. The vector still holds the previous picture at this point, which a failing call
        // must clear.
        EXPECT_FALSE(peg::encodePng(bytes, pixels.data(), 64, 20, 64, PegRectangle::sized(64, 0, 5, 5)));
        EXPECT_TRUE(bytes.empty()) << "the bytes of the picture before are gone";
        EXPECT_FALSE(writePngBytes(dir.file("none.png"), bytes));
        EXPECT_FALSE(std::filesystem::exists(dir.file("none.png")));
        // A refused write must leave no temporary file behind either.
        EXPECT_FALSE(std::filesystem::exists(dir.file("none.png.tmp")));
    }
}

TEST(PegImageConvert, InputComesInChunksOfAtMost32000Bytes) {
    Feeder feeder{encodeBmp(300, 100, 24, false)};  // 90,054 bytes
    PegBmpConvert converter;
    feeder.attach(converter);
    ASSERT_EQ(converter.read(1), 1);
    // 32000 + 32000 + 26054 = 90054, the whole file, with only the last chunk short.
    EXPECT_EQ(feeder.handed, (std::vector<int32_t>{32000, 32000, 26054}));
    EXPECT_EQ(feeder.position, feeder.bytes.size());
    // Four requests for input are expected for three chunks, then the finished frame and the end.
    const std::vector<uint32_t> expected = {kConvertMoreInput, kConvertMoreInput, kConvertMoreInput,
                                            kConvertMoreInput, kConvertFrameDone, kConvertEnd};
    EXPECT_EQ(feeder.statuses, expected);
    // The converter takes at most 32000 bytes of a larger offer.
    PegBmpConvert other;
    // The return value is the number of bytes taken, so a caller offering more has to come back
    // with the rest.
    EXPECT_EQ(other.input(feeder.bytes.data(), 40000), 32000);
}

TEST(PegImageConvert, BmpDepthsAndRowOrders) {
    // 13 pixels leave the last byte part filled at 1 and 4 bits, and the rows need padding at
    // every depth but 32, so a wrong row length shifts the pixels of the rows after the first.
    for (const int bits : {1, 4, 8, 16, 24, 32})
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(::testing::Message() << bits << " bits, top-down " << topDown);
            Feeder feeder{encodeBmp(13, 7, bits, topDown)};
            PegBmpConvert converter;
            feeder.attach(converter);
            ASSERT_EQ(converter.read(1), 1) << converter.errorText();
            Bitmap bitmap = hold(converter.image(0));
            ASSERT_EQ(bitmap->width, 13);
            ASSERT_EQ(bitmap->height, 7);
            for (int32_t y = 0; y < 7; ++y)
                for (int32_t x = 0; x < 13; ++x)
                    ASSERT_EQ(bitmap->row32(y)[x], expectedBmpPixel(x, y, bits)) << x << "," << y;
        }
}

TEST(PegImageConvert, GifFramesOneByOneWithTheirInformation) {
    Feeder feeder{encodeGif(16, 10, 3, true)};
    PegGifConvert converter;
    feeder.attach(converter);
    ASSERT_EQ(converter.read(1), 1) << converter.errorText();
    EXPECT_TRUE(converter.is89a());
    ASSERT_TRUE(converter.hasGlobalColourTable());
    // Entry i of the table is (i, 255 - i, 0), which the later checks of converted pixels use too.
    EXPECT_EQ(converter.globalColourTable()[3], rgb(3, 252, 0));
    EXPECT_EQ(converter.framesRead(), 1);
    ASSERT_TRUE(converter.readNextFrame());
    ASSERT_TRUE(converter.readNextFrame());
    // Asking past the last frame is answered with false and leaves the count at 3.
    EXPECT_FALSE(converter.readNextFrame());  // the end
    EXPECT_EQ(converter.framesRead(), 3);
    EXPECT_EQ(feeder.statuses.back(), kConvertEnd);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PegGifConvert::Frame& f = converter.frame(i);
        EXPECT_EQ(f.x, i);
        EXPECT_EQ(f.y, i);
        EXPECT_EQ(f.delay, 10 * (i + 1));
        // Among the three frames only the middle one, i = 1, has a transparent index.
        EXPECT_EQ(f.hasTransparency, i % 2);
        EXPECT_EQ(f.transparentIndex, i % 2 ? 7 : 0);
        const PegBitmap* b = converter.image(i);
        ASSERT_EQ(b->bitsPerPixel, 8);
        ASSERT_EQ(b->width, 16 - i);
        // Before convert the bitmap holds the palette indices as stored, one byte per pixel. Each
        // frame is one pixel narrower than the one before, so rows are stepped by its own width.
        for (int32_t y = 0; y < b->height; ++y)
            for (int32_t x = 0; x < b->width; ++x) ASSERT_EQ(b->pixels[y * b->width + x], (x + y + i) & 255);
    }
    // To 32 bits: the palette's colours, the transparent index invisible.
    converter.convert();
    for (int32_t i = 0; i < 3; ++i) {
        PegBitmap* b = converter.image(i);
        ASSERT_EQ(b->bitsPerPixel, 32);
        // The pixel at (1, 2) has index 3 + i, so 3, 4 and 5 in the three frames. None is the
        // transparent 7, and the plain palette colour is expected.
        const auto index = static_cast<uint8_t>((1 + 2 + i) & 255);
        const PegColour expected = rgb(index, static_cast<uint8_t>(255 - index), 0);
        EXPECT_EQ(b->row32(2)[1], expected);
        deleteBitmap(b);
    }
}

TEST(PegImageConvert, GifVersionAndTransparentPixelsAfterConversion) {
    Feeder plain{encodeGif(8, 8, 1, false)};
    PegGifConvert old;
    plain.attach(old);
    ASSERT_EQ(old.read(100), 1);
    EXPECT_FALSE(old.is89a());
    EXPECT_EQ(old.frame(0).delay, 0);

    Feeder feeder{encodeGif(12, 12, 2, true)};
    PegGifConvert converter;
    feeder.attach(converter);
    // read gives 1 although both frames were read; the number of frames comes from framesRead.
    ASSERT_EQ(converter.read(100), 1);
    EXPECT_EQ(converter.framesRead(), 2);
    converter.convert();
    const PegBitmap* second = converter.image(1);  // index 7 transparent
    Bitmap first = hold(converter.image(0));
    // The raw pointer stays usable below because this holder keeps the bitmap until the test ends.
    // The cast is needed as the holder wants a non-const pointer.
    Bitmap keep = hold(const_cast<PegBitmap*>(second));
    // A transparent pixel keeps its palette colour under a top byte of 0xFF, fully transparent.
    // The first frame shows index 6 at the same place as an opaque pixel.
    EXPECT_EQ(second->row32(0)[6], 0xFF000000u | rgb(7, 248, 0));  // x + y + 1 = 7
    EXPECT_EQ(second->row32(0)[5], rgb(6, 249, 0));
    EXPECT_EQ(first->row32(0)[6], rgb(6, 249, 0));
}

// A one-frame GIF of 2^bits colours from giflib's encoder, rows handed in the interlaced
// order when interlaced.
Bytes encodeGifOf(int32_t w, int32_t h, int bits, bool interlaced, const std::function<uint8_t(int32_t, int32_t)>& at) {
    struct Out {
        // giflib hands back the pointer given to EGifOpen as UserData and takes a count other than
        // n for a failed write.
        static int write(GifFileType* gif, const GifByteType* data, int n) {
            auto* out = static_cast<Bytes*>(gif->UserData);
            out->insert(out->end(), data, data + n);
            return n;
        }
    };
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &Out::write, &error);
    // giflib makes a colour map only for a power of two, hence the count from bits.
    std::vector<GifColorType> colours(size_t{1} << bits);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = {static_cast<GifByteType>(i), 0, 0};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    EGifPutScreenDesc(gif, w, h, bits, 0, map);
    EGifPutImageDesc(gif, 0, 0, w, h, interlaced, nullptr);
    std::vector<int32_t> order;
    // Each pair is a start row and a step, one for each pass of GIF interlacing. Eleven rows come
    // in the order 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9. giflib writes lines as they are handed over,
    // so the reordering has to happen here.
    for (const auto& [start, step] : interlaced
                                         ? std::vector<std::pair<int32_t, int32_t>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                                         : std::vector<std::pair<int32_t, int32_t>>{{0, 1}})
        for (int32_t y = start; y < h; y += step) order.push_back(y);
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (const int32_t y : order) {
        for (int32_t x = 0; x < w; ++x) line[static_cast<size_t>(x)] = at(x, y);
        EGifPutLine(gif, line.data(), w);
    }
    EGifCloseFile(gif, &error);
    // The map was made by this function and is freed by it; closing the file does not do so.
    GifFreeMapObject(map);
    return out;
}

// A one-frame GIF of w x h pixels (each below 256), 4 colours, whose LZW stream (minimum code size 2) is the
// codes given, each with its width in bits.
Bytes gifOfCodes(int32_t w, int32_t h, const std::vector<std::pair<uint32_t, int>>& codes) {
    // Sizes are written as a low byte and a zero, hence the limit of 256. 0x81 announces a global
    // table of four colours, which the next line writes.
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(w), 0, static_cast<uint8_t>(h), 0, 0x81, 0, 0};
    for (int i = 0; i < 4; ++i) b.insert(b.end(), {static_cast<uint8_t>(i * 60), 0, 0});
    // The image descriptor: position (0, 0), the full size, no table of its own and no
    // interlacing; the final 2 is the minimum code size that opens the pixel data.
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(w), 0, static_cast<uint8_t>(h), 0, 0, 2});
    Bytes stream;
    uint32_t bits = 0;
    int held = 0;
    for (const auto& [code, width] : codes) {
        // Codes are packed from the lowest bit up. The 3-bit codes 4, 1 and 6 make 4 + 8 + 384 =
        // 0x18C: the byte 0x8C goes out and one bit stays for the next code. At most 7 bits are
        // left over, so a 12-bit code still fits.
        bits |= code << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) stream.push_back(static_cast<uint8_t>(bits));
    }
    // The last bits go out in a byte of their own, filled up with zeros.
    if (held > 0) stream.push_back(static_cast<uint8_t>(bits));
    // GIF stores pixel data in blocks of up to 255 bytes, each after its length; the zero that
    // follows them ends the list, and 0x3B ends the file.
    for (size_t at = 0; at < stream.size(); at += 255) {
        const size_t n = std::min<size_t>(255, stream.size() - at);
        b.push_back(static_cast<uint8_t>(n));
        b.insert(b.end(), stream.begin() + static_cast<ptrdiff_t>(at), stream.begin() + static_cast<ptrdiff_t>(at + n));
    }
    b.insert(b.end(), {0, 0x3B});
    return b;
}

// The first frame's indices as giflib's own line reader gives them; empty when it fails.
Bytes giflibIndices(const Bytes& gif) {
    struct In {
        const Bytes* bytes;
        size_t at;
        static int read(GifFileType* f, GifByteType* out, int n) {
            auto* in = static_cast<In*>(f->UserData);
            // Hands out no more than is left, so the copy stays inside the vector; the short count
            // tells giflib that the data has ended.
            const size_t k = std::min(static_cast<size_t>(n), in->bytes->size() - in->at);
            std::memcpy(out, in->bytes->data() + in->at, k);
            in->at += k;
            return static_cast<int>(k);
        }
    } in{&gif, 0};
    int error = 0;
    GifFileType* f = DGifOpen(&in, &In::read, &error);
    if (!f) return {};
    Bytes pixels;
    GifRecordType type;
    while (DGifGetRecordType(f, &type) != GIF_ERROR && type != IMAGE_DESC_RECORD_TYPE &&
           type != TERMINATE_RECORD_TYPE) {
    }
    if (type == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(f) != GIF_ERROR) {
        const int w = f->Image.Width;
        const int h = f->Image.Height;
        pixels.resize(static_cast<size_t>(w) * h);
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        const int passes = f->Image.Interlace ? 4 : 1;
        // DGifGetLine gives rows in the order stored, so for an interlaced frame each is put
        // straight into its final place: the second row read lands in row 8.
        for (int pass = 0; pass < passes && !pixels.empty(); ++pass)
            for (int y = passes > 1 ? kStart[pass] : 0; y<h; y += passes> 1 ? kStep[pass] : 1)
                if (DGifGetLine(f, pixels.data() + static_cast<size_t>(y) * w, w) == GIF_ERROR) {
                    // Emptying the vector both reports the failure and ends the outer loop, whose
                    // condition tests for it; the break leaves just the current pass.
                    pixels.clear();
                    break;
                }
    }
    DGifCloseFile(f, &error);
    return pixels;
}

// The converter's first frame's indices; empty when it fails.
Bytes converterIndices(const Bytes& gif, std::string* error = nullptr) {
    Feeder feeder{gif};
    PegGifConvert converter;
    feeder.attach(converter);
    if (converter.read(1) != 1 || converter.imageCount() != 1) {
        if (error) *error = converter.errorText();
        return {};
    }
    const PegBitmap* b = converter.image(0);
    // convert is not called, so these are still the 8-bit indices and can be compared with
    // giflib's. They are copied out before the bitmap is deleted.
    Bytes pixels(b->pixels, b->pixels + static_cast<size_t>(b->width) * b->height);
    deleteBitmap(const_cast<PegBitmap*>(b));
    return pixels;
}

// Frames of every kind of LZW stream giflib writes decode to the indices its reader gives:
// noise that fills the code table time and again, long runs and repeats that make long strings
// and codes defined by themselves, few colours, interlaced rows and odd sizes.
TEST(PegImageConvert, GifFramesDecodeToTheIndicesGiflibReads) {
    auto noise = [](int bits) {
        // bits is captured by value, because the returned function is used after the outer call
        // has ended. The unsigned product wraps by design, and the mask keeps each index inside a
        // table of 2^bits colours.
        return [bits](int32_t x, int32_t y) {
            uint32_t v = static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u;
            return static_cast<uint8_t>((v >> 13) & ((1u << bits) - 1));
        };
    };
    const auto runs = [](int32_t x, int32_t y) { return static_cast<uint8_t>(((x / 97) + (y / 5)) % 3); };
    // Used at 8 bits and once at 2. The small picture is 3 x 1, so its indices are 0, 1 and 2 and
    // fit the four colours.
    const auto repeats = [](int32_t x, int32_t y) { return static_cast<uint8_t>(x % 17 == 0 ? y & 255 : x % 5); };
    const auto flat = [](int32_t, int32_t) { return uint8_t{1}; };
    struct Case {
        int32_t w, h;
        int bits;
        bool interlaced;
        std::function<uint8_t(int32_t, int32_t)> at;
    };
    const std::vector<Case> cases = {
        {300, 200, 8, false, noise(8)}, {257, 61, 4, false, noise(4)}, {33, 17, 1, false, noise(1)},
        {800, 480, 2, false, runs},     {640, 90, 8, false, repeats},  {1000, 1000, 1, false, flat},
        {299, 203, 8, true, noise(8)},  {40, 11, 2, true, runs},       {1, 1, 1, false, flat},
        {3, 1, 2, true, repeats},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.w << " x " << c.h << ", " << c.bits << " bits" << (c.interlaced ? ", interlaced" : ""));
        const Bytes gif = encodeGifOf(c.w, c.h, c.bits, c.interlaced, c.at);
        const Bytes expected = giflibIndices(gif);
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.w) * c.h);
        // giflib's answer is first held against the picture at a grid of points, so a fault in the
        // encoding helper is not taken for the truth. The step is at least 1, or the loop would
        // not move on in a picture under seven pixels.
        for (int32_t y = 0; y < c.h; y += std::max(1, c.h / 7))  // the reference is the picture itself
            for (int32_t x = 0; x < c.w; x += std::max(1, c.w / 7))
                ASSERT_EQ(expected[static_cast<size_t>(y) * c.w + x], c.at(x, y));
        std::string error;
        const Bytes decoded = converterIndices(gif, &error);
        // The size comes first: a failed decode gives no pixels, and the converter's error text is
        // then shown.
        ASSERT_EQ(decoded.size(), expected.size()) << error;
        EXPECT_TRUE(decoded == expected);
    }
}

// Streams written by hand (4 colours: clear 4, end 5, codes 3 bits wide from 6 on) decode as
// giflib's reader decodes them, or fail where it fails.
TEST(PegImageConvert, HandWrittenGifStreamsDecodeOrFailAsGiflibDoes) {
    struct Case {
        const char* what;
        int32_t w, h;
        std::vector<std::pair<uint32_t, int>> codes;
        Bytes pixels;  // empty: the frame fails
    };
    // Take the growing width: after the clear, literals 0, 1, 2 define 6 as (0, 1) and 7 as (1,
    // 2). The table then reaches 8, so codes are 4 bits wide from there. Code 6 gives 0, 1 and
    // defines 8 as (2, 0), which comes next, making 0 1 2 0 1 2 0.
    const std::vector<Case> cases = {
        {"a code defined by itself", 3, 1, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {1, 1, 1}},
        {"a clear in the middle", 4, 1, {{4, 3}, {2, 3}, {3, 3}, {4, 3}, {2, 3}, {6, 3}, {5, 3}}, {2, 3, 2, 2}},
        {"no clear first", 2, 1, {{3, 3}, {0, 3}, {5, 3}}, {3, 0}},
        {"the width grows after code 7",
         7,
         1,
         {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {6, 4}, {8, 4}, {5, 4}},
         {0, 1, 2, 0, 1, 2, 0}},
        {"codes after the last pixel", 2, 1, {{4, 3}, {1, 3}, {2, 3}, {7, 3}, {7, 3}, {5, 3}}, {1, 2}},
        {"a string past the last pixel", 3, 1, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 3}}, {1, 2, 1}},
        {"a code not yet defined, taken as one defined by itself",
         5,
         1,
         {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {12, 4}, {5, 4}},
         {0, 1, 2, 2, 2}},
        {"a string code right after a clear", 2, 1, {{4, 3}, {1, 3}, {4, 3}, {6, 3}, {5, 3}}, {}},
        {"the end before the last pixel", 4, 1, {{4, 3}, {1, 3}, {2, 3}, {5, 3}}, {}},
        {"the stream runs out", 30, 1, {{4, 3}, {1, 3}, {2, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes gif = gifOfCodes(c.w, c.h, c.codes);
        // The expected pixels were worked out by hand, so giflib is checked against them before
        // the converter is; all three must agree, failures included.
        ASSERT_EQ(giflibIndices(gif), c.pixels);
        std::string error;
        EXPECT_EQ(converterIndices(gif, &error), c.pixels);
        if (c.pixels.empty()) {
            // rfind from position 0 matches at the start alone, so this asks whether the text
            // begins with these words.
            EXPECT_EQ(error.rfind("GIF: cannot read the pixels", 0), 0u) << error;
        }
    }

    // A full table without a clear after it: literals define codes 6 to 4095 (each the two
    // literals around it), then the last codes are used while no more are defined.
    std::vector<std::pair<uint32_t, int>> codes = {{4, 3}};
    Bytes pixels;
    int width = 3;
    // The next code the decoder will define; 4 and 5 are taken by clear and end.
    uint32_t next = 6;
    auto put = [&](uint32_t code) {
        codes.emplace_back(code, width);
        // The clear and the first literal define nothing, hence the size test; from the second
        // literal on each code defines one more. Once 6 and 7 exist, next is 8 = 1 << 3 and the
        // width becomes 4. At 4096 the count stops and the width stays 12, as it does in the
        // decoder.
        if (codes.size() > 2 && next < 4096 && ++next == (1u << width) && width < 12) ++width;
    };
    // 4091 literals define 4090 codes, which takes next from 6 to exactly 4096.
    for (uint32_t i = 0; i < 4091; ++i) {
        put(i % 3);
        pixels.push_back(static_cast<uint8_t>(i % 3));
    }
    ASSERT_EQ(next, 4096u);
    ASSERT_EQ(width, 12);
    for (const uint32_t code : {4095u, 4094u, 6u}) {
        put(code);
        // Code 4095 gives 4089 % 3 = 0, so the pixels 0, 1; code 4094 gives 2, 0. Code 6 shows
        // that the oldest entry is still there.
        const uint32_t first = (code - 6) % 3;  // code k: literals k - 6 and k - 5 (mod 3)
        pixels.insert(pixels.end(), {static_cast<uint8_t>(first), static_cast<uint8_t>((first + 1) % 3)});
    }
    put(5);
    // 4091 literals and three strings of two make 4097 pixels, which is why the picture is 241 x
    // 17.
    ASSERT_EQ(pixels.size(), 241u * 17u);
    const Bytes gif = gifOfCodes(241, 17, codes);
    ASSERT_EQ(giflibIndices(gif), pixels);
    EXPECT_EQ(converterIndices(gif), pixels);
}

TEST(PegImageConvert, DamagedStreamsReportAnErrorWithAText) {
    Bytes png = encodePng(8, 8, false);
    png.resize(png.size() / 2);
    Bytes bmp = encodeBmp(8, 8, 24, false);
    // A row of this picture takes 24 bytes, so the cut falls inside the last stored row: the
    // header is sound and only the pixels run short.
    Bytes bmpShort(bmp.begin(), bmp.end() - 10);
    Bytes bmpPalette = encodeBmp(8, 8, 8, false);
    bmpPalette[46] = 0x01;  // 257 colours used
    bmpPalette[47] = 0x01;
    Bytes bmpOffset = bmp;
    // Byte 13 is the highest byte of the pixel offset, so 54 becomes 0x7F000036.
    bmpOffset[13] = 0x7F;  // pixel data far beyond the file
    Bytes bmpRle = encodeBmp(8, 8, 8, false);
    // Byte 30 is the compression field, where 1 means run-length coded 8-bit pixels.
    bmpRle[30] = 1;
    Bytes gif = encodeGif(8, 8, 1, true);
    // The 12 bytes cut off hold the end of the pixel data as well as the trailer, so the frame
    // itself is incomplete.
    Bytes gifCut(gif.begin(), gif.begin() + static_cast<ptrdiff_t>(gif.size() - 12));
    // The table holds functions that make converters, so that each input meets a fresh one with no
    // state left from the case before.
    const std::vector<std::pair<std::function<std::unique_ptr<ImageConverter>()>, Bytes>> cases = {
        {[] { return std::make_unique<PegPngConvert>(); }, png},
        {[] { return std::make_unique<PegPngConvert>(); }, Bytes{'x', 'y'}},
        {[] { return std::make_unique<PegPngConvert>(); }, Bytes{}},
        {[] { return std::make_unique<PegBmpConvert>(); }, bmpShort},
        {[] { return std::make_unique<PegBmpConvert>(); }, bmpPalette},
        {[] { return std::make_unique<PegBmpConvert>(); }, bmpOffset},
        {[] { return std::make_unique<PegBmpConvert>(); }, bmpRle},
        {[] { return std::make_unique<PegBmpConvert>(); }, Bytes{'B', 'M'}},
        {[] { return std::make_unique<PegGifConvert>(); }, gifCut},
        {[] { return std::make_unique<PegGifConvert>(); }, Bytes{'G', 'I', 'F'}},
        {[] { return std::make_unique<PegGifConvert>(); }, Bytes{}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Feeder feeder{cases[i].second};
        auto converter = cases[i].first();
        feeder.attach(*converter);
        EXPECT_EQ(converter->read(1), 0);
        EXPECT_EQ(feeder.statuses.back(), kConvertError);
        EXPECT_FALSE(converter->errorText().empty());
    }
}

// Headers that claim more than 4096 x 4096 are refused before any pixel memory is taken.
TEST(PegImageConvert, OversizedPicturesAreRefusedBeforeAllocating) {
    Bytes png = encodePng(4, 4, false);
    png[16] = 0;  // width 0x00011000 = 69632 in the header
    png[17] = 1;
    png[18] = 0x10;
    // The PNG check covers the chunk's name and its 13 bytes of data, 17 from offset 12, and is
    // stored high byte first at 29. Without a new one the header could be refused for its check
    // and the size limit would go untested.
    const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + 12, 17);  // the header chunk's check
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    Bytes bmp = encodeBmp(4, 4, 24, false);
    // Byte 19 is the second byte of the width, low byte first, so 4 becomes 0x2004 = 8196.
    bmp[19] = 0x20;  // width 0x2004
    Bytes gif = encodeGif(4, 4, 1, true);
    gif[6] = 0xFF;  // logical screen 65535 x ...
    gif[7] = 0xFF;
    std::vector<std::pair<int32_t, uint32_t>> events;
    // Records what the bitmap pool reports while the trace is set. The files are built beforehand,
    // so the events can come only from the converters.
    setBitmapPoolTrace([&](int32_t event, uint32_t bytes) { events.emplace_back(event, bytes); });
    const std::vector<std::pair<std::function<std::unique_ptr<ImageConverter>()>, Bytes>> cases = {
        {[] { return std::make_unique<PegPngConvert>(); }, png},
        {[] { return std::make_unique<PegBmpConvert>(); }, bmp},
        {[] { return std::make_unique<PegGifConvert>(); }, gif},
    };
    for (const auto& [make, bytes] : cases) {
        Feeder feeder{bytes};
        auto converter = make();
        feeder.attach(*converter);
        EXPECT_EQ(converter->read(1), 0);
        EXPECT_EQ(converter->imageCount(), 0);
    }
    // The trace refers to the local events vector, so it has to be taken off before the test
    // returns.
    setBitmapPoolTrace(nullptr);
    EXPECT_TRUE(events.empty());
}

}  // namespace peg_tests
