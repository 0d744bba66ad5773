#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "imagefeeder.h"
#include "peg/pegbitmappool.h"
#include "peg/pegpngconvert.h"
#include "pngmemorywriter.h"

namespace peg_tests {

namespace {

using namespace peg;
using Bytes = std::vector<uint8_t>;
using Bitmap = std::unique_ptr<PegBitmap, void (*)(PegBitmap*)>;
namespace fs = std::filesystem;

// A picture read as the provider reads it: the PNG converter, in the compact form or not, then
// compactBitmap; with the pool's bytes it holds and the largest block taken meanwhile.
struct Read {
    Bitmap bitmap{nullptr, deleteBitmap};
    size_t held = 0;
    uint32_t largestBlock = 0;
};

Read readAsProvider(const Bytes& bytes, bool compact) {
    Read read;
    setBitmapPoolTrace([&read](int32_t event, uint32_t size) {
        if (event == kPoolAllocated || event == kPoolHeapAllocated)
            read.largestBlock = std::max(read.largestBlock, size);
    });
    const size_t before = bitmapPoolUsed();
    {
        Feeder feeder{bytes};
        PegPngConvert converter;
        feeder.attach(converter);
        converter.setCompactForm(compact);
        if (converter.read(1) == 1 && converter.imageCount() == 1) read.bitmap.reset(converter.image(0));
    }
    if (read.bitmap) compactBitmap(read.bitmap.get());
    read.held = bitmapPoolUsed() - before;
    setBitmapPoolTrace(nullptr);
    return read;
}

// Whether two bitmaps are the same to every reader: form, opacity, palette, row copies, pixels.
::testing::AssertionResult sameBitmap(const PegBitmap& a, const PegBitmap& b) {
    if (a.width != b.width || a.height != b.height || a.bitsPerPixel != b.bitsPerPixel || a.flags != b.flags ||
        a.paletteAlpha != b.paletteAlpha || a.transparentColour != b.transparentColour ||
        (a.rowIndex == nullptr) != (b.rowIndex == nullptr) || (a.palette == nullptr) != (b.palette == nullptr))
        return ::testing::AssertionFailure()
               << a.width << "x" << a.height << "x" << int{a.bitsPerPixel} << " flags " << int{a.flags} << " alpha "
               << int(a.paletteAlpha) << " rows " << (a.rowIndex != nullptr) << " against " << b.width << "x"
               << b.height << "x" << int{b.bitsPerPixel} << " flags " << int{b.flags} << " alpha "
               << int(b.paletteAlpha) << " rows " << (b.rowIndex != nullptr);
    if (a.palette && !std::equal(a.palette, a.palette + 256, b.palette))
        return ::testing::AssertionFailure() << "palettes differ";
    const size_t rowBytes = size_t{a.width} * (a.bitsPerPixel / 8);
    for (int32_t y = 0; y < a.height; ++y) {
        if (a.rowIndex && a.rowIndex[y] != b.rowIndex[y]) return ::testing::AssertionFailure() << "row copy " << y;
        const void* ra = a.bitsPerPixel == 8 ? static_cast<const void*>(a.row8(y)) : a.row32(y);
        const void* rb = b.bitsPerPixel == 8 ? static_cast<const void*>(b.row8(y)) : b.row32(y);
        if (std::memcmp(ra, rb, rowBytes) != 0) return ::testing::AssertionFailure() << "row " << y;
    }
    return ::testing::AssertionSuccess();
}

// The compact read gives the bitmap the full read and its compaction give, in as many bytes of
// the pool, and the same again once a colour of it, and one it lacks, is made transparent. An
// indexed result never takes the block of its 32-bit pixels. Notes whether it came indexed.
void expectSameForms(const Bytes& png, bool* indexed = nullptr) {
    const Read full = readAsProvider(png, false);
    const Read compact = readAsProvider(png, true);
    ASSERT_NE(full.bitmap, nullptr);
    ASSERT_NE(compact.bitmap, nullptr);
    EXPECT_TRUE(sameBitmap(*compact.bitmap, *full.bitmap));
    EXPECT_EQ(compact.held, full.held);
    if (indexed) *indexed = compact.bitmap->bitsPerPixel == 8;
    const size_t pixels32 = size_t{full.bitmap->width} * full.bitmap->height * 4;
    if (compact.bitmap->bitsPerPixel == 8 && pixels32 > full.held) {
        EXPECT_LT(compact.largestBlock, pixels32);
    }
    const PegColour some = full.bitmap->pixelAt(full.bitmap->width / 2, full.bitmap->height / 2) & 0xFFFFFF;
    for (const PegColour colour : {some, PegColour{0x010203}}) {
        setTransparentColour(full.bitmap.get(), colour);
        setTransparentColour(compact.bitmap.get(), colour);
        EXPECT_TRUE(sameBitmap(*compact.bitmap, *full.bitmap)) << std::hex << colour;
    }
}

// An indexed PNG written by libpng: the index of each pixel, the palette and its alphas.
struct Indexed {
    int32_t width;
    int32_t height;
    int bitDepth = 8;
    bool interlaced = false;
    bool gamma = false;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    std::function<int(int32_t x, int32_t y)> index;
};

Bytes encode(const Indexed& p) {
    return pngInMemory([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), p.bitDepth,
                     PNG_COLOR_TYPE_PALETTE, p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
        if (!p.alphas.empty()) png_set_tRNS(png, info, p.alphas.data(), static_cast<int>(p.alphas.size()), nullptr);
        if (p.gamma) png_set_gAMA(png, info, 1 / 1.8);
        png_write_info(png, info);
        png_set_packing(png);
        std::vector<png_byte> rows(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        std::vector<png_bytep> pointers;
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x)
                rows[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] =
                    static_cast<png_byte>(p.index(x, y));
            pointers.push_back(rows.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width));
        }
        png_write_image(png, pointers.data());
    });
}

std::vector<png_color> ramp(int entries) {
    std::vector<png_color> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back({static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 7)});
    return palette;
}

}  // namespace

// Pictures of every form compactBitmap chooses, and of the forms the fast read leaves to the
// general one, read in the compact form as through the 32-bit pixels.
TEST(PegCompactForm, IndexedPicturesOfEveryFormAsThroughTheirPixels) {
    struct Case {
        const char* name;
        Indexed picture;
    };
    std::vector<png_color> twice = ramp(6);
    twice[4] = twice[1];  // two entries of one colour: one index in the bitmap
    const Case cases[] = {
        {"indexed, every row its own",
         {64, 40, 8, false, false, ramp(200), {}, [](int32_t x, int32_t y) { return (x * 3 + y * 11) % 200; }}},
        {"256 colours",
         {64, 64, 8, false, false, ramp(256), {}, [](int32_t x, int32_t y) { return (x + y * 64) % 256; }}},
        {"indexed, rows shared",
         {120, 90, 8, false, false, ramp(9), {}, [](int32_t x, int32_t y) { return (x / 10 + y / 30) % 9; }}},
        {"one row", {900, 1, 8, false, false, ramp(5), {}, [](int32_t x, int32_t) { return x % 5; }}},
        {"one colour", {50, 50, 8, false, false, ramp(3), {}, [](int32_t, int32_t) { return 2; }}},
        {"transparent entries, some clear and some blended",
         {40, 30, 8, false, false, ramp(8), {0, 128, 255, 7}, [](int32_t x, int32_t y) { return (x + y) % 8; }}},
        {"opaque entries in tRNS only",
         {40, 30, 8, false, false, ramp(8), {255, 255}, [](int32_t x, int32_t y) { return (x * y) % 8; }}},
        {"two entries of one colour",
         {40, 30, 8, false, false, twice, {}, [](int32_t x, int32_t y) { return (x + 2 * y) % 6; }}},
        {"too small to index: kept in 32 bits",
         {8, 8, 8, false, false, ramp(4), {}, [](int32_t x, int32_t y) { return (x + y) % 4; }}},
        {"narrow, rows shared: 32-bit row copies",
         {10, 200, 8, false, false, ramp(4), {}, [](int32_t x, int32_t y) { return (x + y / 100) % 4; }}},
        {"4 bits", {33, 21, 4, false, false, ramp(16), {0, 90}, [](int32_t x, int32_t y) { return (x ^ y) % 16; }}},
        {"2 bits", {33, 21, 2, false, false, ramp(4), {}, [](int32_t x, int32_t y) { return (x + y) % 4; }}},
        {"1 bit", {33, 21, 1, false, false, ramp(2), {}, [](int32_t x, int32_t y) { return (x / 3 + y) % 2; }}},
        {"interlaced",
         {45, 37, 8, true, false, ramp(30), {10, 200}, [](int32_t x, int32_t y) { return (x * 5 + y) % 30; }}},
        {"with a gamma", {40, 30, 8, false, true, ramp(8), {}, [](int32_t x, int32_t y) { return (x + y) % 8; }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameForms(encode(c.picture));
    }
}

// Every picture the build generates for the screens reads the same in the compact form; most of
// them come indexed.
TEST(PegCompactForm, TheScreensPicturesAsThroughTheirPixels) {
    size_t pictures = 0;
    size_t indexed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TQX_GENERATED_UIGFX)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++pictures;
        bool came = false;
        expectSameForms(png, &came);
        indexed += came ? 1 : 0;
    }
    EXPECT_GT(pictures, 0u);
    EXPECT_GT(indexed * 2, pictures);
}

}  // namespace peg_tests
