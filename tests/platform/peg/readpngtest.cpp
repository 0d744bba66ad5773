/*
 * Compares the test support's PNG reader, pixel by pixel, with libpng's simplified reader, which
 * serves as the independent answer. Pictures come from two sources: peg::writePng for the kinds
 * the program writes itself, and writeKind, which drives libpng directly for other colour types,
 * depths, interlacing and gamma. Each file goes through expectSamePixels, which reads it both by
 * path and from its bytes in memory. One pixel vector is passed through all the cases, so
 * leftovers of an earlier picture would show up as a wrong size or colour. The last test feeds in
 * truncated files and expects both ways of reading to refuse them.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "peg/pegpng.h"
#include "support/tempdir.h"
#include "support/uikit.h"

namespace peg_tests {

namespace {

using peg::PegColour;
using peg::PegRectangle;

// The pixels of a PNG as libpng's simplified reader gives them in RGB, as 0x00RRGGBB.
bool simplyRead(const std::string& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    png_image image{};
    // libpng wants the structure zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Asks for 8-bit RGB whatever the file holds, so libpng does the conversion. It has to come
    // before the buffer is made, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    // With no background given, libpng blends transparent pixels onto what the buffer already
    // holds. The vector starts as zeros, so they are blended onto black. The row stride of 0 means
    // rows packed without gaps, which the loop below relies on.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const png_byte* in = buffer.data();
    for (uint32_t& p : pixels) {
        // The bytes 0x12, 0x34, 0x56 become 0x00123456; the top byte stays zero, so alpha plays no
        // part in the comparison.
        p = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        in += 3;
    }
    return true;
}

// A file of the kind the case names, written by libpng's own writer.
struct Kind {
    const char* name;
    int colourType;
    // Bits of one sample, or of one index in a palette picture.
    int bitDepth;
    bool interlaced = false;
    bool transparentIndex = false;  // a tRNS chunk
    bool gamma = false;             // a gAMA chunk of 1/1.8
};

// A pattern that differs between neighbouring pixels and between channels, so that swapped
// channels or shifted rows show. The sum wraps at 256: sample(5, 2, 1) is 185 + 106 + 91 = 382,
// stored as 126.
uint8_t sample(int32_t x, int32_t y, int channel) { return static_cast<uint8_t>(x * 37 + y * 53 + channel * 91); }

bool writeKind(const std::string& path, const Kind& kind, int32_t w, int32_t h) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so the writer and the file are
    // released here for a failure in the calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    // Each entry has its own colour, and all values fit a byte up to the last index: entry 3 is
    // (48, 228, 15), entry 15 is (240, 120, 75).
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
    std::vector<png_byte> alphas(palette.size(), 255);
    // One entry fully transparent and one about half, the rest opaque, so that a palette with a
    // tRNS chunk tests blending as well as leaving out.
    alphas[3] = 0;
    alphas[7] = 128;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (kind.transparentIndex) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    if (kind.gamma) png_set_gAMA(png, info, 1 / 1.8);
    // Writes the chunks that precede the pixels, so palette, transparency and gamma must be set by
    // now. The transformations below concern the rows and come after it.
    png_write_info(png, info);
    // PNG stores 16-bit samples high byte first; with the swap the rows below are taken as low
    // byte first.
    if (kind.bitDepth == 16) png_set_swap(png);
    if (kind.bitDepth < 8) png_set_packing(png);  // a byte a pixel
    // One channel for a palette or grey, three for RGB, four for RGBA. It is asked of libpng so
    // that the row size follows the header.
    const int channels = png_get_channels(png, info);
    const int bytes = kind.bitDepth == 16 ? 2 : 1;  // a sample
    std::vector<png_byte> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * channels * bytes);
    std::vector<png_bytep> starts(static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y) {
        png_bytep row = &rows[static_cast<size_t>(y) * w * channels * bytes];
        starts[static_cast<size_t>(y)] = row;
        // Palette pictures get indices, which must stay below 16 to fit four bits: at x = 5, y = 4
        // the index is 17 % 16 = 1. The others get sample values, where c counts bytes, so the two
        // halves of a 16-bit sample differ.
        for (int32_t x = 0; x < w; ++x)
            for (int c = 0; c < channels * bytes; ++c)
                row[(x * channels * bytes) + c] = kind.colourType == PNG_COLOR_TYPE_PALETTE
                                                      ? static_cast<png_byte>((x + 3 * y) % palette.size())
                                                      : sample(x, y, c);
    }
    // Takes the whole picture at once because an interlaced file needs several passes over the
    // rows; libpng makes them here.
    png_write_image(png, starts.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a failed write can surface only now and has to
    // count as failure.
    return std::fclose(file) == 0;
}

// A file that can't be opened gives an empty string, not an error.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What readPng gives for the file, and readPngBytes for its bytes, against the simplified
// reader's pixels.
void expectSamePixels(const std::string& path, std::vector<uint32_t>& pixels) {
    // The caller's pixels are deliberately not cleared, here or between the two readings: the
    // reader has to set the size itself.
    std::vector<uint32_t> expected;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(simplyRead(path, expected, w, h));
    for (const bool fromBytes : {false, true}) {
        SCOPED_TRACE(fromBytes ? "from the bytes" : "from the file");
        int32_t width = 0, height = 0;
        ASSERT_TRUE(fromBytes ? testsupport::readPngBytes(bytesOf(path), pixels, width, height)
                              : testsupport::readPng(path, pixels, width, height));
        // The sizes are asserted first, since the loop indexes both vectors by the same i and the
        // message divides by the width.
        ASSERT_EQ(width, w);
        ASSERT_EQ(height, h);
        ASSERT_EQ(pixels.size(), expected.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], expected[i])
                << "pixel (" << i % static_cast<size_t>(w) << ", " << i / static_cast<size_t>(w) << ")";
    }
}

}  // namespace

// The screens' own files (RGB written fast or small, indexed when few colours) and the other kinds
// a reference may be in: readPng gives the same pixels as libpng's simplified reader, into pixels
// that held a larger picture before.
TEST(ReadPng, EachKindOfFileGivesTheSimplifiedReadersPixels) {
    testsupport::TempDir dir;
    // 10000 pixels of a marker colour, more than the 851 or 493 of the pictures below, so the
    // first reading has to shrink the vector.
    std::vector<uint32_t> pixels(100 * 100, 0xABCDEFu);
    std::vector<PegColour> screen(37 * 23);
    for (int32_t y = 0; y < 23; ++y)
        for (int32_t x = 0; x < 37; ++x)
            screen[static_cast<size_t>(y) * 37 + x] = (static_cast<PegColour>(x) << 24) |
                                                      (uint32_t{sample(x, y, 0)} << 16) |
                                                      (uint32_t{sample(x, y, 1)} << 8) | sample(x, y, 2);
    std::vector<PegColour> few(screen.size());
    // Five colours, few enough for an index. The largest factor, 4, gives 0xCC8844, so no channel
    // carries into the next.
    for (size_t i = 0; i < few.size(); ++i) few[i] = 0xFF000000u | static_cast<uint32_t>(i % 5) * 0x332211u;
    const struct {
        const char* name;
        const std::vector<PegColour>& pixels;
        peg::PngColours colours;
        peg::PngEffort effort;
    } written[] = {
        {"RGB written fast", screen, peg::PngColours::kRgb, peg::PngEffort::kFast},
        {"RGB written small", screen, peg::PngColours::kRgb, peg::PngEffort::kSmallFile},
        {"indexed", few, peg::PngColours::kIndexedWhenFew, peg::PngEffort::kSmallFile},
    };
    for (const auto& c : written) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("written.png");
        ASSERT_TRUE(peg::writePng(path, c.pixels.data(), 37, 23, 37, PegRectangle::sized(0, 0, 37, 23), 100, c.colours,
                                  c.effort));
        // A failed assertion leaves only the helper it is in; this wrapper ends the test too,
        // instead of going on to the next picture.
        ASSERT_NO_FATAL_FAILURE(expectSamePixels(path, pixels));
    }
    const Kind kinds[] = {
        {"8-bit RGB", PNG_COLOR_TYPE_RGB, 8},
        {"8-bit RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette with transparent entries", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"4-bit palette", PNG_COLOR_TYPE_PALETTE, 4},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"16-bit RGB", PNG_COLOR_TYPE_RGB, 16},
        {"interlaced RGB", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGB of another gamma", PNG_COLOR_TYPE_RGB, 8, false, false, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = dir.file("kind.png");
        // The odd sizes matter: a row of 29 four-bit pixels ends in the middle of a byte, and
        // neither side is a multiple of the 8 by 8 interlacing block.
        ASSERT_TRUE(writeKind(path, kind, 29, 17));
        ASSERT_NO_FATAL_FAILURE(expectSamePixels(path, pixels));
    }
}

// A file cut short, as a reader may meet one that is still being written, is not read, nor are
// its bytes.
TEST(ReadPng, AFileCutShortIsNotRead) {
    testsupport::TempDir dir;
    std::vector<PegColour> screen(64 * 64, 0x123456u);
    // Scatters varied colours over the plain picture so that it doesn't compress to almost
    // nothing, which would leave little to cut.
    for (size_t i = 0; i < screen.size(); i += 7) screen[i] = static_cast<PegColour>(i * 2654435761u);
    const std::string path = dir.file("whole.png");
    ASSERT_TRUE(peg::writePng(path, screen.data(), 64, 64, 64, PegRectangle::sized(0, 0, 64, 64), 100,
                              peg::PngColours::kRgb, peg::PngEffort::kFast));
    const std::string bytes = bytesOf(path);
    // Nothing at all, a cut after the signature and header chunk, which end at byte 33, and half
    // of the file.
    for (const size_t cut : {size_t{0}, size_t{60}, bytes.size() / 2}) {
        SCOPED_TRACE(cut);
        const std::string shortened = dir.file("short.png");
        // The stream is a temporary, closed at the end of this statement, so the shortened file is
        // fully on disk before it is read.
        std::ofstream(shortened, std::ios::binary) << bytes.substr(0, cut);
        std::vector<uint32_t> pixels;
        int32_t width = 0, height = 0;
        EXPECT_FALSE(testsupport::readPng(shortened, pixels, width, height));
        EXPECT_FALSE(testsupport::readPngBytes(bytes.substr(0, cut), pixels, width, height));
    }
}

}  // namespace peg_tests
