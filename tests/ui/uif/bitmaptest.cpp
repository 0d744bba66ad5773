/*
 * Tests the way picture bytes become bitmaps and reach the screen. The helpers at the top build
 * streams in several formats with known pixels; the tests hand them straight to a stream provider,
 * or by name through a MemoryFactory to loadable providers, and then check the decoded bitmap, the
 * pool's use, the trace or the pixels on the kit's screen. initFromStream decodes at once, while a
 * provider given setStream or a name decodes when pegBitmap() or a draw first needs the picture,
 * so transparency and the largest size are set before that. The pool budget, the trace threshold
 * and the picture cache outlive a provider, so tests that change the first two put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "peg/pegbitmappool.h"
#include "peg/pegmessagewindow.h"
#include "peg/pegpng.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uif/cuifanimatedgifprovider.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifstripedbitmapprovider.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapcb.h"
#include "uif/uifbitmapencodings.h"
#include "uif/uiftrace.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;
using Bytes = std::vector<uint8_t>;
using testsupport::TraceCapture;

// A "peg" stream of w x h pixels of one colour.
Bytes pegStream(int32_t w, int32_t h, peg::PegColour colour) { return pegStreamOf(TestBitmap(w, h, colour)); }

// Puts the three-letter format tag in front of the image's bytes, as a stream handed to a provider
// needs it to be recognised. The tag must have at least three characters; its terminating zero is
// not copied.
Bytes tagged(const char* tag, const Bytes& image) {
    Bytes out(tag, tag + 3);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Every row different and every pixel its own colour: held at its full size.
Bytes stripedPegStream(int32_t w, int32_t h) {
    // Pixel i has the colour i, so at 100 x 50 row 0 holds 0 to 99, row 1 holds 100 to 199, and
    // there are 5,000 colours. That rules out both compact forms, shared rows and a palette of
    // 256, and lets the memory tests count on four bytes a pixel.
    TestBitmap bitmap(w, h, 0);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = static_cast<peg::PegColour>(i);
    return pegStreamOf(bitmap);
}

// Every row different in two colours: a red diagonal line.
void drawDiagonal(TestBitmap& bitmap) {
    // Row y gets its red pixel at column y. Stopping at y < w matters for a picture taller than
    // wide: from row w on the index would run over into the next row, and past the end on the last
    // one.
    const int32_t w = bitmap.record.width;
    for (int32_t y = 0; y < bitmap.record.height && y < w; ++y)
        bitmap.pixels[static_cast<size_t>(y) * w + y] = 0xFF0000;
}

// A GIF with a global table (index i: red i, green 255 - i); frame i is (w - i) x (h - i) at
// (i, i) of index 10 x (i + 1), delay 10 x (i + 1) hundredths when animated; odd frames have
// index 99 transparent and their left half of it.
Bytes gifFile(int32_t w, int32_t h, int32_t frames, bool animated) {
    // The callback's x counts from the frame's own left edge. Frame 1 of a 20 x 10 animation is 19
    // wide, so its columns 0 to 8 are transparent, which are columns 1 to 9 of the picture. Frame
    // colours are multiples of ten, so none of them collides with the transparent index 99.
    return testsupport::encodeGif(w, h, frames, animated, 99, [&](int32_t i, int32_t x, int32_t) {
        return static_cast<uint8_t>(animated && i % 2 && x < (w - i) / 2 ? 99 : 10 * (i + 1));
    });
}

// An opaque PNG of w x h pixels of colourAt (x, y).
template <class F>
Bytes pngFile(int32_t w, int32_t h, F colourAt) {
    // Alpha is 255 for every pixel, so any transparency a decoded bitmap reports comes from the
    // provider's settings and not from the file.
    return testsupport::encodePng(w, h, [&](int32_t x, int32_t y) {
        const peg::PegColour c = colourAt(x, y);
        return std::array<uint8_t, 4>{peg::redOf(c), peg::greenOf(c), peg::blueOf(c), 255};
    });
}

// The kit is a member, so it is built before a test's body and outlives the body's local
// providers, models and factories.
class BitmapTest : public ::testing::Test {
protected:
    // A test that lowers the budget would otherwise leave later tests short of pool memory, even
    // when it stops early at a failed ASSERT.
    void TearDown() override { peg::setBitmapPoolBudget(peg::kBitmapPoolBudget); }
    UifKit kit;
};

// Two pixels in each depth, to pin the bit layout. 8 bits are 3-3-2, so 0x03 is full blue, 0xC0;
// 16 bits are 5-6-5 with the high byte first, so F8 00 is 0xF80000; 24 bits are red, green, blue;
// 32 bits are blue first, so 1, 2, 3 is 0x030201. Channels are shifted up and not stretched to
// 255.
TEST_F(BitmapTest, PegStreamsDecodeEachDepthToThirtyTwoBits) {
    struct Case {
        uint8_t depth;
        Bytes pixels;
        peg::PegColour first, second, transparent;
    };
    // The transparent colour expected is white as each depth can show it: a pixel of all ones
    // gives 0xE0E0C0 at 8 bits and 0xF8FCF8 at 16, and plain 0xFFFFFF at 24 and 32.
    const Case cases[] = {
        {8, {0xFF, 0x03}, 0xE0E0C0, 0x0000C0, 0xE0E0C0},
        {16, {0xFF, 0xFF, 0xF8, 0x00}, 0xF8FCF8, 0xF80000, 0xF8FCF8},
        {24, {10, 20, 30, 255, 255, 255}, 0x0A141E, 0xFFFFFF, 0xFFFFFF},
        {32, {1, 2, 3, 0, 255, 255, 255, 0}, 0x030201, 0xFFFFFF, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // The header is 13 bytes: the tag, a zero, the depth, then width and height as two bytes
        // each with the low byte first, here 2 x 1, and four more bytes. The pixels follow
        // directly.
        Bytes stream{'p', 'e', 'g', 0, c.depth, 2, 0, 1, 0, 0, 0, 0, 0};
        stream.insert(stream.end(), c.pixels.begin(), c.pixels.end());
        Held provider(new CUIFStreamedBitmapProvider);
        ASSERT_TRUE(provider->initFromStream(stream.data(), stream.size())) << int(c.depth);
        const peg::PegBitmap* bitmap = provider->pegBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->bitsPerPixel, 32);
        EXPECT_EQ(bitmap->row32(0)[0], c.first) << int(c.depth);
        EXPECT_EQ(bitmap->row32(0)[1], c.second) << int(c.depth);
        EXPECT_EQ(bitmap->transparentColour, c.transparent);
        EXPECT_TRUE(bitmap->flags & peg::kBitmapHasTransparentColour);
    }
    // Bytes that run out leave the rest as the pool gave it.
    Bytes shortStream{'p', 'e', 'g', 0, 24, 2, 0, 1, 0, 0, 0, 0, 0, 10, 20, 30};
    // Two pixels of 24 bits need six bytes and only three are there. The decode still succeeds,
    // and the second pixel reads as zero.
    Held provider(new CUIFStreamedBitmapProvider);
    EXPECT_TRUE(provider->initFromStream(shortStream.data(), shortStream.size()));
    EXPECT_EQ(provider->pegBitmap()->row32(0)[1], 0u);
}

TEST_F(BitmapTest, ATaggedPngLongerThanOneChunkOfInputDecodes) {
    // Noise hardly compresses, which is what makes the file long enough. The generator's state
    // lives outside the lambda so the same sequence can be run again for the check below; its
    // unsigned arithmetic wraps by definition.
    uint32_t noise = 1;
    auto next = [&noise](int32_t, int32_t) {
        noise = noise * 1103515245u + 12345u;
        return (noise >> 8) & 0xFFFFFF;
    };
    const Bytes png = tagged("png", pngFile(160, 120, next));
    ASSERT_GT(png.size(), 32000u * 2);
    Held provider(new CUIFStreamedBitmapProvider);
    provider->setStream(png.data(), png.size());
    const peg::PegBitmap* bitmap = provider->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 160);
    EXPECT_EQ(bitmap->height, 120);
    // Restarting at 1 and dropping 160 x 119 = 19,040 values brings the sequence to the first
    // pixel of the last row. This depends on the encoder asking for each pixel once, row by row. A
    // match there shows that the input was followed to its end.
    noise = 1;
    for (int32_t i = 0; i < 160 * 119; ++i) next(0, 0);
    EXPECT_EQ(bitmap->row32(119)[0] & 0xFFFFFF, next(0, 0));
    EXPECT_FALSE(bitmap->flags & peg::kBitmapHasTransparentColour);
}

TEST_F(BitmapTest, ShortOrUnknownStreamsGiveNoBitmap) {
    Held provider(new CUIFStreamedBitmapProvider);
    // The tag alone, with no image after it, is too short to be a stream.
    const Bytes three{'p', 'n', 'g'};
    EXPECT_FALSE(provider->initFromStream(three.data(), three.size()));
    const Bytes unknown{'j', 'p', 'g', 1, 2, 3};
    EXPECT_FALSE(provider->initFromStream(unknown.data(), unknown.size()));
    EXPECT_EQ(provider->pegBitmap(), nullptr);
}

TEST_F(BitmapTest, OversizedPegStreamsAreRefusedBeforeAnyPixelMemory) {
    TraceCapture capture;
    // Width and height are both 0xFFFF at 32 bits, about 17 GB of pixels and more than 32 bits can
    // count. The four bytes that follow the header are far fewer than the size it claims.
    const Bytes huge{'p', 'e', 'g', 0, 32, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 2, 3, 4};
    // Comparing the pool's use before and after shows that the size is checked ahead of the
    // allocation, not merely that the decode fails.
    const size_t used = peg::bitmapPoolUsed();
    Held provider(new CUIFStreamedBitmapProvider);
    provider->setStream(huge.data(), huge.size());
    EXPECT_EQ(provider->pegBitmap(), nullptr);
    EXPECT_EQ(peg::bitmapPoolUsed(), used);
    EXPECT_EQ(capture.count("UIF::CUIFStreamedBitmapProvider::initFromStream(...)    invalid bitmap!!!"), 1);
    EXPECT_EQ(provider->pegBitmap(), nullptr);  // remembered: not decoded again
    EXPECT_EQ(capture.count("invalid bitmap!!!"), 1);
    // Within the limit it decodes as far as its bytes reach.
    const Bytes edge{'p', 'e', 'g', 0, 32, 0x00, 0x10, 0x01, 0x00, 0, 0, 0, 0, 1, 2, 3, 4};
    // The header says 0x1000 x 1, that is 4096 pixels, yet holds the bytes of just one. A size
    // within the limit is accepted on the header's word, and missing pixels are no error.
    EXPECT_TRUE(provider->initFromStream(edge.data(), edge.size()));
    EXPECT_EQ(provider->pegBitmap()->width, 4096);
}

TEST_F(BitmapTest, TheRawWriterAndTheBmpWriter) {
    TestBitmap image(3, 2, 0x112233);
    image.pixels[0] = 0xAABBCC;
    size_t length = 0;
    // The writers return an array the caller must free with delete[] and report its size through
    // the second argument. The raw form is the 13 header bytes and 3 x 2 pixels of four bytes.
    uint8_t* peg = bitmapToPegStream(&image.record, length);
    EXPECT_EQ(length, 13u + 24u);
    Held back(new CUIFStreamedBitmapProvider);
    ASSERT_TRUE(back->initFromStream(peg, length));
    EXPECT_EQ(back->pegBitmap()->row32(0)[0], 0xAABBCCu);
    delete[] peg;

    uint8_t* bmp = bitmapToBmpStream(&image.record, length);
    ASSERT_NE(bmp, nullptr);
    // The size is 3 bytes of tag, 54 of BMP headers and two rows of 12: three pixels take 9 bytes,
    // and BMP rows are padded to a multiple of four.
    EXPECT_EQ(length, 81u);
    EXPECT_EQ(std::memcmp(bmp, "bmpBM", 5), 0);
    // Reads four bytes, low byte first. It captures bmp by reference, so after the pointer is
    // assigned again below it reads the new stream.
    auto u32 = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
    // The 3 skips the tag, as the offsets inside a BMP count from its own start. Offset 2 holds
    // the file's size, 81 - 3 = 78; offset 10 where the pixels begin; 28 the bits per pixel; 34
    // the bytes of pixels, 2 x 12.
    EXPECT_EQ(u32(3 + 2), 78u);
    EXPECT_EQ(u32(3 + 10), 54u);
    EXPECT_EQ(bmp[3 + 28], 24);
    EXPECT_EQ(u32(3 + 34), 24u);
    // The bottom row first: pixel (0, 1) is 0x112233 as blue, green, red; 3 padding zeros.
    EXPECT_EQ(bmp[57], 0x33);
    EXPECT_EQ(bmp[58], 0x22);
    EXPECT_EQ(bmp[59], 0x11);
    EXPECT_EQ(bmp[57 + 9], 0);
    EXPECT_EQ(bmp[57 + 12], 0xCC);  // the top row's first pixel
    // The BMP reader of the kit reads it back.
    Held decoded(new CUIFStreamedBitmapProvider);
    ASSERT_TRUE(decoded->initFromStream(bmp, length));
    // The bottom row is stored first, so getting the first pixel back at the top left shows that
    // writer and reader agree on the row order.
    EXPECT_EQ(decoded->pegBitmap()->row32(0)[0] & 0xFFFFFF, 0xAABBCCu);
    delete[] bmp;

    std::vector<uint8_t> index{0x1D};
    peg::PegBitmap eight;
    eight.bitsPerPixel = 8;
    eight.width = eight.height = 1;
    eight.pixels = index.data();
    bmp = bitmapToBmpStream(&eight, length);
    // An 8-bit picture carries a palette of 256 entries of four bytes between headers and pixels:
    // 54 + 1024 = 1078 is where the pixels start, the single pixel's row is padded to 4, which
    // gives 1082, and the tag makes 1085.
    EXPECT_EQ(length, 1085u);
    EXPECT_EQ(u32(3 + 2), 1082u);
    EXPECT_EQ(u32(3 + 10), 1078u);
    EXPECT_EQ(u32(3 + 46), 256u);
    // Palette entry 0x1D (r 0, g 7, b 1) as blue, green, red, 0.
    EXPECT_EQ(bmp[57 + 4 * 0x1D], 68);
    EXPECT_EQ(bmp[57 + 4 * 0x1D + 1], 255);
    EXPECT_EQ(bmp[57 + 4 * 0x1D + 2], 0);
    delete[] bmp;
    // A depth the writer has no form for gives null and sets the length to 0, overwriting the 1085
    // left by the call before.
    eight.bitsPerPixel = 12;
    EXPECT_EQ(bitmapToBmpStream(&eight, length), nullptr);
    EXPECT_EQ(length, 0u);

    const uint8_t* white = fixedPaletteEntry(0xFF);
    // Each entry is three bytes, so a sum of 765 is possible only if all of them are 255; likewise
    // a sum of 0 below means that all are 0.
    EXPECT_EQ(white[0] + white[1] + white[2], 3 * 255);
    const uint8_t* black = fixedPaletteEntry(0);
    EXPECT_EQ(black[0] + black[1] + black[2], 0);
}

TEST_F(BitmapTest, TransparentColoursOfTheProvider) {
    Held provider(new CUIFStreamedBitmapProvider);
    // Indexes 255 and 224 are turned into the colours they stand for in 3-3-2, white and full red,
    // while 7 is kept as the plain number 7.
    provider->setTransparentIndex(255);
    EXPECT_EQ(provider->transparentColor(), 0xFFFFFFu);
    provider->setTransparentIndex(224);
    EXPECT_EQ(provider->transparentColor(), 0xFF0000u);
    provider->setTransparentIndex(7);
    EXPECT_EQ(provider->transparentColor(), 7u);
    // This one colour is not kept as given: 0, 255, 255 is recorded as 0xA0F0F5. White, set
    // further down, is kept unchanged.
    provider->setTransparentColor(0, 255, 255);
    EXPECT_EQ(provider->transparentColor(), 0xA0F0F5u);
    // A converter's bitmap takes the provider's transparency.
    TestBitmap image(2, 2, 0xFFFFFF);
    size_t length = 0;
    uint8_t* bmp = bitmapToBmpStream(&image.record, length);
    // The colour has to be set before the decode, which stamps it and the flag on the bitmap it
    // makes.
    provider->setTransparentColor(255, 255, 255);
    ASSERT_TRUE(provider->initFromStream(bmp, length));
    EXPECT_TRUE(provider->pegBitmap()->flags & peg::kBitmapHasTransparentColour);
    EXPECT_EQ(provider->pegBitmap()->transparentColour, 0xFFFFFFu);
    delete[] bmp;
}

// The picture as a BMP stream, or as the indexed PNG the kit writes of it, which a provider reads
// straight into its compact form unless it fits it into a largest size first.
Bytes bmpOrIndexedPng(const TestBitmap& image, bool png) {
    size_t length = 0;
    uint8_t* bmp = bitmapToBmpStream(&image.record, length);
    // Copied into a vector so the writer's array can be freed before either return. The stream
    // already starts with its "bmp" tag, unlike the PNG file read below, which needs one added.
    Bytes bytes(bmp, bmp + length);
    delete[] bmp;
    if (!png) return bytes;
    testsupport::TempDir dir;
    const std::string path = dir.file("picture.png");
    const int32_t w = image.record.width;
    const int32_t h = image.record.height;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(peg::writePng(path, image.pixels.data(), w, h, w, peg::PegRectangle::sized(0, 0, w, h), 100,
                              peg::PngColours::kIndexedWhenFew));
    std::ifstream in(path, std::ios::binary);
    return tagged("png", Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// A picture larger than the provider's largest size: its margins of the transparent colour go
// first, and what is still larger is reduced to fit with its proportions, each thin line whole;
// from a BMP, and from an indexed PNG.
TEST_F(BitmapTest, APictureLargerThanTheLargestSizeIsFittedIntoIt) {
    struct Case {
        const char* what;
        int32_t width, height;                // of the picture, white around a red frame and diagonal
        int32_t left, top, right, bottom;     // of the frame
        int32_t largestWidth, largestHeight;  // 0 x 0: none
        int32_t fittedWidth, fittedHeight;
    };
    // Taking the margins of the third case leaves 69 - 10 + 1 = 60 by 55 - 4 + 1 = 52, which fits.
    // The fourth has none and is scaled by 66 / 80, so its height is 60 x 66 / 80 = 49.5, rounded
    // to 50. The fifth is cut to 60 x 100 and then scaled by 54 / 100, to 32 x 54. A picture of
    // exactly the largest size is left alone.
    const Case cases[] = {
        {"no largest size", 80, 60, 0, 0, 79, 59, 0, 0, 80, 60},
        {"within it", 66, 54, 0, 0, 65, 53, 66, 54, 66, 54},
        {"its margins taken", 80, 60, 10, 4, 69, 55, 66, 54, 60, 52},
        {"reduced across", 80, 60, 0, 0, 79, 59, 66, 54, 66, 50},
        {"margins, then reduced down", 100, 100, 20, 0, 79, 99, 66, 54, 32, 54},
    };
    for (const Case& c : cases)
        for (const bool png : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (png ? ", indexed PNG" : ", BMP"));
            TestBitmap image(c.width, c.height, 0xFFFFFF);
            auto put = [&](int32_t x, int32_t y) { image.pixels[static_cast<size_t>(y) * c.width + x] = 0xFF0000; };
            for (int32_t x = c.left; x <= c.right; ++x) put(x, c.top), put(x, c.bottom);
            for (int32_t y = c.top; y <= c.bottom; ++y) put(c.left, y), put(c.right, y);
            // One diagonal pixel for each row of the frame, with the column interpolated: in an 80
            // x 60 frame, row 30 gets column 30 x 79 / 59 = 40. The max guards the division when a
            // frame is a single row high.
            for (int32_t y = c.top; y <= c.bottom; ++y)
                put(c.left + (y - c.top) * (c.right - c.left) / std::max(1, c.bottom - c.top), y);
            const Bytes stream = bmpOrIndexedPng(image, png);
            Held provider(new CUIFStreamedBitmapProvider);
            // Index 255 is white, the colour around the frame. Without it the provider would have
            // no transparent colour to recognise the margins by.
            provider->setTransparentIndex(255);
            provider->setLargestSize(c.largestWidth, c.largestHeight);
            ASSERT_TRUE(provider->initFromStream(stream.data(), stream.size()));
            const peg::PegBitmap* fitted = provider->pegBitmap();
            ASSERT_NE(fitted, nullptr);
            EXPECT_EQ(fitted->width, c.fittedWidth);
            EXPECT_EQ(fitted->height, c.fittedHeight);
            // The fitted picture may be held in a compact form, so pixels are read through pixelAt
            // and not from 32-bit rows.
            ASSERT_TRUE(fitted->readable());
            auto red = [&](int32_t x, int32_t y) { return (fitted->pixelAt(x, y) & 0xFFFFFF) == 0xFF0000u; };
            // The frame stays whole on every edge, and the diagonal leaves no row without it.
            for (int32_t x = 0; x < fitted->width; ++x) EXPECT_TRUE(red(x, 0) && red(x, fitted->height - 1)) << x;
            for (int32_t y = 0; y < fitted->height; ++y) {
                EXPECT_TRUE(red(0, y) && red(fitted->width - 1, y)) << y;
                int32_t inside = 0;
                for (int32_t x = 1; x + 1 < fitted->width; ++x) inside += red(x, y) ? 1 : 0;
                // The first and last rows are the frame itself, and columns 0 and width - 1 were
                // left out of the count, so in the rows between a red pixel can only come from the
                // diagonal.
                if (y > 0 && y + 1 < fitted->height) {
                    EXPECT_GE(inside, 1) << y;
                }
            }
            EXPECT_TRUE(fitted->flags & peg::kBitmapHasTransparentColour);
        }
}

// Sharing works on two levels. getStreamedBitmap returns the same provider for the same name,
// while providers constructed directly stay separate objects but use the bitmap of whichever
// decoded that name first. Three providers therefore open the resource once.
TEST_F(BitmapTest, LoadableProvidersOfOneNameShareOneDecode) {
    MemoryFactory factory;
    factory.resources["logo"] = {"", pegStream(4, 4, 0x123456)};
    CUIFLoadableBitmapProvider* first = getStreamedBitmap("logo");
    EXPECT_EQ(getStreamedBitmap("logo"), first);
    Held keep(first);
    Held a(new CUIFLoadableBitmapProvider("logo", nullptr));
    Held b(new CUIFLoadableBitmapProvider("logo", nullptr));
    peg::PegBitmap* bitmap = a->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(b->pegBitmap(), bitmap);
    EXPECT_EQ(first->pegBitmap(), bitmap);
    EXPECT_EQ(factory.opened, 1);
    // a did the decode, so it is a that moves to the front of the recently used list, even though
    // b and first asked after it. Otherwise a bitmap in use through others could be freed as the
    // oldest.
    EXPECT_EQ(CUIFLoadableBitmapProvider::front(), a.get());  // the sharer is touched
    // Without a factory and another decode: the fallback.
    Held fallback(new CUIFStreamedBitmapProvider);
    const Bytes red = pegStream(2, 2, 0xFF0000);
    fallback->setStream(red.data(), red.size());
    // No resource has this name, so the provider answers with the bitmap of the fallback passed to
    // its constructor.
    Held orphan(new CUIFLoadableBitmapProvider("missing", fallback.get()));
    EXPECT_EQ(orphan->pegBitmap(), fallback->pegBitmap());
    // Freeing drops the bitmaps but leaves the providers alive, and marks an area for redrawing so
    // that whatever is shown gets decoded again. settle() then works off that pending redraw.
    freeAllStreamedBitmaps();
    EXPECT_EQ(a->decodedBitmap(), nullptr);
    EXPECT_TRUE(CUIFWidget::hasPendingArea());
    kit.settle();
}

// A picture drawn for another room ("name@WxH") is drawn there instead of the named one, with the
// named provider's transparency; a room of the picture's own size or without one drawn for it
// shows the named picture, placed by the alignment as ever; a room's offsets are not its own.
TEST_F(BitmapTest, APictureDrawnForTheRoomOfAnAreaIsDrawnThere) {
    MemoryFactory factory;
    factory.resources["face"] = {"", pegStream(4, 4, 0x00FF00)};
    factory.resources["face@10x6"] = {"", pegStream(10, 6, 0x0000FF)};
    factory.resources["face@8x6"] = {"", pegStream(6, 6, 0xFF0000)};  // a room less its offsets
    Held model(new CUIFDefaultPresentationModel);
    auto* root = new TestWidget(0, 0, 100, 100, model.get());
    struct Case {
        peg::PegRectangle rect;
        CUIFAlignment at;
        peg::PegPoint inside, outside;  // a pixel the picture covers and one it leaves
        peg::PegColour colour;
    };
    // Case three has no picture of its own size, so the 4 x 4 one is centred in the 12 x 12 room:
    // (12 - 4) / 2 = 4, hence a first pixel at (34, 4). Case four loses 2 columns to its left
    // offset, which makes its room 8 x 6; the red picture there is 6 wide and starts at column 52.
    const Case cases[] = {
        {peg::PegRectangle::sized(0, 0, 10, 6), {}, {0, 0}, {10, 0}, 0x0000FF},
        {peg::PegRectangle::sized(20, 0, 4, 4), {}, {20, 0}, {24, 0}, 0x00FF00},
        {peg::PegRectangle::sized(30, 0, 12, 12), {}, {34, 4}, {33, 3}, 0x00FF00},
        {peg::PegRectangle::sized(50, 0, 10, 6),
         {CUIFAlignment::kLeft, 2, CUIFAlignment::kTop, 0, 0},
         {52, 0},
         {51, 0},
         0xFF0000},
    };
    Held face(getStreamedBitmap("face"));
    // Set on the named provider alone. The check on "face@10x6" below shows that the picture found
    // for a room takes it over.
    face->setTransparentColor(255, 255, 255);
    for (const Case& c : cases) {
        auto* widget = new TestWidget(c.rect.left, c.rect.top, c.rect.width(), c.rect.height(), model.get());
        widget->visualAspect(0)->bitmap()->setBitmap(face.get(), c.at);
        root->add(widget, false);
    }
    kit.show(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.left);
        EXPECT_EQ(kit.screen().scanLines()[c.inside.y][c.inside.x] & 0xFFFFFF, c.colour);
        EXPECT_NE(kit.screen().scanLines()[c.outside.y][c.outside.x] & 0xFFFFFF, c.colour);
    }
    CUIFLoadableBitmapProvider* sized = CUIFLoadableBitmapProvider::find("face@10x6");
    ASSERT_NE(sized, nullptr);
    EXPECT_TRUE(sized->usesTransparentColor());
    EXPECT_EQ(CUIFLoadableBitmapProvider::find("face@12x12"), nullptr);  // asked, none drawn
    // Once the factory's pictures may have changed, the rooms are asked for again.
    factory.resources["face@12x12"] = {"", pegStream(12, 12, 0xFF00FF)};
    freeAllStreamedBitmaps();
    kit.settle();
    // Pixel (30, 0) was left uncovered by the centred 4 x 4 picture; the 12 x 12 one fills the
    // room from its corner.
    EXPECT_EQ(kit.screen().scanLines()[0][30] & 0xFFFFFF, 0xFF00FFu);
    peg::PegThing::destroy(root);
}

TEST_F(BitmapTest, APngThroughAReaderIsLoadedWithTheProvidersTransparency) {
    const Bytes png = pngFile(3, 2, [](int32_t x, int32_t y) { return x == 0 && y == 0 ? 0xFFFFFFu : 0x123456u; });
    MemoryFactory factory;
    // The type is given beside the bytes and the PNG has no tag, which sends it through a reader.
    // Resources with an empty type carry the tag in their bytes instead.
    factory.resources["photo"] = {"png", png};
    UIF::trace.source().setThreshold(TCSI::TL_INFO);
    TraceCapture capture;
    Held provider(new CUIFLoadableBitmapProvider("photo", nullptr));
    provider->setTransparentColor(255, 255, 255);
    const peg::PegBitmap* bitmap = provider->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->row32(1)[2] & 0xFFFFFF, 0x123456u);
    EXPECT_TRUE(bitmap->flags & peg::kBitmapHasTransparentColour);
    // The size traced is that of the decoded pixels, 3 x 2 x 4 = 24 bytes, not the length of the
    // PNG.
    EXPECT_TRUE(capture.contains("Load Image: photo Size: 24"));
    UIF::trace.source().resetThreshold();
}

TEST_F(BitmapTest, AReleasedProvidersPictureIsTakenFromTheCacheNotDecodedAgain) {
    const Bytes png = pngFile(3, 2, [](int32_t x, int32_t) { return x == 0 ? 0xFFFFFFu : 0x123456u; });
    MemoryFactory factory;
    factory.resources["photo"] = {"png", png};
    factory.resources["other"] = {"png", png};
    UIF::trace.source().setThreshold(TCSI::TL_INFO);
    TraceCapture capture;
    CUIFLoadableBitmapProvider* first = getStreamedBitmap("photo");
    // Retained by hand and not through Held, so that the release below is visibly the one that
    // ends the provider.
    first->retain();
    first->setTransparentColor(255, 255, 255);
    ASSERT_NE(first->pegBitmap(), nullptr);
    first->release();  // the last holder: the provider goes, its picture stays below
    EXPECT_EQ(cachedPictureCount(), 1u);
    Held again(getStreamedBitmap("photo"));
    const peg::PegBitmap* bitmap = again->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(factory.opened, 1);
    EXPECT_EQ(capture.count("Load Image: photo"), 1);  // the decode's trace, once
    EXPECT_EQ(bitmap->row32(1)[2] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(bitmap->row32(0)[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(bitmap->flags & peg::kBitmapHasTransparentColour) << "the new provider's transparency";
    // The picture moved from the cache to the new provider; it is never in both, so the count
    // falls back to 0.
    EXPECT_EQ(cachedPictureCount(), 0u);

    // Short of memory, the cached pictures go before any held one, and without a provider's trace.
    Held other(getStreamedBitmap("other"));
    ASSERT_NE(other->pegBitmap(), nullptr);
    // Puts "photo" back in the cache while "other" stays held, so the release that follows has one
    // picture of each kind to choose from.
    again.reset();
    ASSERT_EQ(cachedPictureCount(), 1u);
    EXPECT_TRUE(releaseBitmapMemory(1));
    EXPECT_EQ(cachedPictureCount(), 0u);
    EXPECT_NE(other->decodedBitmap(), nullptr);
    EXPECT_FALSE(capture.contains("Free Image:"));
    Held third(getStreamedBitmap("photo"));
    ASSERT_NE(third->pegBitmap(), nullptr);
    // One opening each for "photo" and "other", and a third because the cached "photo" was given
    // up.
    EXPECT_EQ(factory.opened, 3);  // decoded again

    // Freeing every picture, or another source of pictures, empties the cache.
    third.reset();
    other.reset();
    ASSERT_EQ(cachedPictureCount(), 2u);
    freeAllStreamedBitmaps();
    EXPECT_EQ(cachedPictureCount(), 0u);
    {
        Held last(getStreamedBitmap("photo"));
        ASSERT_NE(last->pegBitmap(), nullptr);
    }
    ASSERT_EQ(cachedPictureCount(), 1u);
    {
        // Creating another factory is enough to empty the cache: the same name could now mean a
        // different picture.
        MemoryFactory another;
        EXPECT_EQ(cachedPictureCount(), 0u);
    }
    UIF::trace.source().resetThreshold();
    kit.settle();
}

// Two rules for choosing what to free: a bitmap that covers the request by itself goes first, even
// if another was used longer ago; if none is large enough, the least recently used goes.
TEST_F(BitmapTest, MemoryPressureFreesABitmapLargeEnoughElseTheLeastRecentlyUsed) {
    MemoryFactory factory;
    factory.resources["small"] = {"", stripedPegStream(100, 10)};  // 4,000 bytes
    factory.resources["large"] = {"", stripedPegStream(100, 50)};  // 20,000 bytes
    Held small(new CUIFLoadableBitmapProvider("small", nullptr));
    Held large(new CUIFLoadableBitmapProvider("large", nullptr));
    ASSERT_NE(small->pegBitmap(), nullptr);
    ASSERT_NE(large->pegBitmap(), nullptr);
    UIF::trace.source().setThreshold(TCSI::TL_INFO);
    TraceCapture capture;
    // The pool is full: a block of 10,000 bytes needs room.
    peg::setBitmapPoolBudget(peg::bitmapPoolUsed() + 5000);
    peg::PegBitmap* wanted = peg::newBitmap(2500, 1, 32);
    EXPECT_EQ(large->decodedBitmap(), nullptr);
    EXPECT_NE(small->decodedBitmap(), nullptr);
    EXPECT_TRUE(capture.contains("Free Image: large Size: 20000"));
    EXPECT_TRUE(capture.contains("BitmapPool: Allocated in pool: 10000"));
    // Nothing is that large now: the least recently used goes.
    EXPECT_TRUE(releaseBitmapMemory(10000));
    EXPECT_EQ(small->decodedBitmap(), nullptr);
    EXPECT_FALSE(releaseBitmapMemory(10000));
    peg::deleteBitmap(wanted);
    EXPECT_TRUE(capture.contains("BitmapPool: Deallocated from pool: 10000"));
    UIF::trace.source().resetThreshold();
    // Asking for zero bytes breaks the function's precondition. The death test runs it in a child
    // process, so the pool and providers here are untouched.
    EXPECT_DEATH(releaseBitmapMemory(0), "Assertion failed");
}

TEST_F(BitmapTest, APictureOfRepeatedRowsIsHeldOnceARowAndTracedAtItsDrawnSize) {
    MemoryFactory factory;
    factory.resources["flat"] = {"", pegStream(100, 50, 0x123456)};
    factory.resources["striped"] = {"", stripedPegStream(100, 50)};
    UIF::trace.source().setThreshold(TCSI::TL_INFO);
    TraceCapture capture;
    const size_t before = peg::bitmapPoolUsed();
    Held flat(new CUIFLoadableBitmapProvider("flat", nullptr));
    peg::PegBitmap* bitmap = flat->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_NE(bitmap->rowIndex, nullptr);
    EXPECT_EQ(bitmap->row32(49)[99], 0x123456u);
    // One row of 100 pixels takes 400 bytes and the row index two bytes for each of the 50 rows:
    // 500 bytes in place of 20,000.
    EXPECT_EQ(peg::bitmapPoolUsed(), before + 100 * 4 + 50 * 2);
    // Encoded, it gives the bytes of the whole picture.
    TestBitmap whole(100, 50, 0x123456);
    // Flags and transparent colour are copied so the two pictures differ only in how their rows
    // are stored, and any difference in the encoded bytes comes from that.
    whole.record.flags = bitmap->flags;
    whole.record.transparentColour = bitmap->transparentColour;
    for (auto encode : {&bitmapToPegStream, &bitmapToBmpStream}) {
        size_t sharedLength = 0, wholeLength = 0;
        const std::unique_ptr<uint8_t[]> shared(encode(bitmap, sharedLength));
        const std::unique_ptr<uint8_t[]> expected(encode(&whole.record, wholeLength));
        ASSERT_EQ(sharedLength, wholeLength);
        EXPECT_EQ(std::memcmp(shared.get(), expected.get(), wholeLength), 0);
    }
    Held striped(new CUIFLoadableBitmapProvider("striped", nullptr));
    ASSERT_NE(striped->pegBitmap(), nullptr);
    EXPECT_EQ(striped->pegBitmap()->rowIndex, nullptr);
    EXPECT_EQ(peg::bitmapPoolUsed(), before + 100 * 4 + 50 * 2 + 20000);
    // The least recently used goes first, traced at the size it draws.
    EXPECT_TRUE(releaseBitmapMemory(1));
    EXPECT_EQ(flat->decodedBitmap(), nullptr);
    EXPECT_TRUE(capture.contains("Free Image: flat Size: 20000"));
    UIF::trace.source().resetThreshold();
}

TEST_F(BitmapTest, APictureOfFewColoursIsHeldAsIndexesAndEncodedAsItDraws) {
    MemoryFactory factory;
    TestBitmap whole(100, 50, 0x123456);
    // The diagonal makes all 50 rows different, so sharing rows saves nothing, and two colours
    // leave the palette form as the compact one.
    drawDiagonal(whole);
    factory.resources["diagonal"] = {"", pegStreamOf(whole)};
    const size_t before = peg::bitmapPoolUsed();
    Held diagonal(new CUIFLoadableBitmapProvider("diagonal", nullptr));
    peg::PegBitmap* bitmap = diagonal->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitsPerPixel, 8);
    // One byte a pixel and a palette of 256 entries of four bytes: 5,000 + 1,024 = 6,024 bytes.
    EXPECT_EQ(peg::bitmapPoolUsed(), before + 100 * 50 + 256 * 4);
    EXPECT_EQ(bitmap->palette[bitmap->pixels[7 * 100 + 7]], 0xFF0000u);
    // Encoded, it gives the bytes of the whole picture; no pixel has the provider's key.
    EXPECT_FALSE(bitmap->flags & peg::kBitmapHasTransparentColour);
    // The palette flag describes how the bitmap is stored, not how it looks, and the plain 32-bit
    // picture has no palette, so it is masked out.
    whole.record.flags = bitmap->flags & static_cast<uint8_t>(~peg::kBitmapOwnPalette);
    whole.record.transparentColour = bitmap->transparentColour;
    for (auto encode : {&bitmapToPegStream, &bitmapToBmpStream}) {
        size_t indexedLength = 0, wholeLength = 0;
        const std::unique_ptr<uint8_t[]> indexed(encode(bitmap, indexedLength));
        const std::unique_ptr<uint8_t[]> expected(encode(&whole.record, wholeLength));
        ASSERT_EQ(indexedLength, wholeLength);
        EXPECT_EQ(std::memcmp(indexed.get(), expected.get(), wholeLength), 0);
    }
}

TEST_F(BitmapTest, AFailedDecodeIsRememberedAndItsErrorWindowOpensOnceAfterDrawing) {
    MemoryFactory factory;
    // The tag chooses the PNG decoder, but 40 bytes of 0x55 do not begin with a PNG signature, so
    // the decode fails.
    factory.resources["broken"] = {"", tagged("png", Bytes(40, 0x55))};
    Held provider(new CUIFLoadableBitmapProvider("broken", nullptr));
    Held model(new CUIFDefaultPresentationModel);
    std::vector<std::string> windows;
    // Lists the message windows open among the manager's children whenever the queue is idle,
    // which is the only trace they leave for the checks. Flushing the invalid area from here also
    // draws the broken picture again while a window is open, which must not open another.
    kit.queue().idleHook = [&] {
        for (peg::PegThing* t = kit.manager().firstChild(); t; t = t->nextSibling())
            if (auto* w = dynamic_cast<peg::PegMessageWindow*>(t)) windows.push_back(w->title() + ": " + w->text());
        CUIFWidget::flushInvalidArea();
        return false;
    };
    auto* widget = new TestWidget(0, 0, 50, 50, model.get());
    widget->visualAspect(0)->bitmap()->setProvider(provider.get());
    kit.manager().add(widget, true);  // the drawing pass decodes, fails, opens nothing
    // A window must not open in the middle of a drawing pass, so the error is queued and shown
    // later by flushInvalidArea.
    EXPECT_EQ(CUIFStreamedBitmapProvider::pendingDecodeErrors(), 1u);
    EXPECT_TRUE(windows.empty());
    widget->invalidate(false);
    widget->invalidate(false);
    kit.settle();
    ASSERT_EQ(windows.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(windows[0].rfind("Error: ", 0), 0u);
    EXPECT_EQ(factory.opened, 1);  // not decoded again
    EXPECT_EQ(CUIFStreamedBitmapProvider::pendingDecodeErrors(), 0u);
    // freeResources also clears the remembered failure, so the next draw opens the resource again
    // and reports the error a second time.
    provider->freeResources();  // freed: the next draw tries again
    widget->invalidate(false);
    kit.settle();
    EXPECT_EQ(factory.opened, 2);
    EXPECT_EQ(windows.size(), 2u);
}

// A provider that is not animated leaves no registration behind, so nothing is kept for the widget
// or the provider and a change notice finds nobody to tell.
TEST_F(BitmapTest, TheRegistryStartsAnimationsOnceAndOnlyForAnimatedProviders) {
    Held plain(new CUIFStreamedBitmapProvider);
    TestWidget widget(0, 0, 10, 10);
    registerBitmap(&widget, plain.get());
    EXPECT_FALSE(widget.hasRegistrations());
    EXPECT_FALSE(isBitmapProviderRegistered(plain.get()));
    EXPECT_FALSE(decorationWanted(plain.get()));
    EXPECT_FALSE(notifyBitmapChanged(plain.get()));
}

TEST_F(BitmapTest, AGifFromMemoryShowsItsFirstFrameOnly) {
    // The frames have delays, yet a GIF handed over as tagged bytes stays still; the tests below
    // animate theirs through a factory's reader.
    const Bytes gif = tagged("gif", gifFile(20, 10, 3, true));
    Held provider(new CUIFStreamedBitmapProvider);
    ASSERT_TRUE(provider->initFromStream(gif.data(), gif.size()));
    EXPECT_FALSE(provider->isAnimated());
    const peg::PegBitmap* bitmap = provider->pegBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 20);
    EXPECT_EQ(bitmap->row32(5)[5] & 0xFFFFFF, peg::rgb(10, 245, 0));
}

TEST_F(BitmapTest, AGifThroughAReaderAnimatesLoopsAndPauses) {
    // These fit ticks of 50 ms with the delay rounded up: 70 ms takes 2. No delay becomes 0 ticks,
    // so each frame stays for at least one.
    EXPECT_EQ(CUIFAnimatedGifProvider::CTimer::ticksFor(100), 2);
    EXPECT_EQ(CUIFAnimatedGifProvider::CTimer::ticksFor(70), 2);
    EXPECT_EQ(CUIFAnimatedGifProvider::CTimer::ticksFor(10), 1);
    EXPECT_EQ(CUIFAnimatedGifProvider::CTimer::ticksFor(1), 1);

    MemoryFactory factory;
    factory.resources["movie"] = {"gif", gifFile(20, 10, 3, true)};
    Held provider(new CUIFLoadableBitmapProvider("movie", nullptr));
    Held model(new CUIFDefaultPresentationModel);
    auto* widget = new TestWidget(0, 0, 40, 20, model.get());
    widget->visualAspect(0)->bitmap()->setBitmap(provider.get(), CUIFAlignment(0, 0, 0, 0, 0));
    kit.show(widget);
    CUIFAnimatedGifProvider* gif = provider->gifDelegate();
    ASSERT_NE(gif, nullptr);
    EXPECT_TRUE(provider->isAnimated());
    EXPECT_TRUE(gif->isRunning());
    EXPECT_EQ(gif->frameIndex(), 0);
    EXPECT_EQ(kit.at(5, 5), peg::rgb(10, 245, 0));
    kit.ticks(1);
    EXPECT_EQ(gif->frameIndex(), 0);
    kit.ticks(1);  // frame 0 shows 100 ms
    EXPECT_EQ(gif->frameIndex(), 1);
    // Frame 1 covers columns 1 to 19 and is transparent in its left 9, columns 1 to 9, so column
    // 15 shows its own index 20: red 20, green 255 - 20 = 235.
    EXPECT_EQ(kit.at(15, 5), peg::rgb(20, 235, 0));
    EXPECT_EQ(kit.at(0, 0), peg::rgb(10, 245, 0));  // frame 1 starts at (1, 1): frame 0 stays beside it
    EXPECT_EQ(kit.at(5, 5), peg::rgb(10, 245, 0));  // and where frame 1 is transparent
    kit.ticks(4);                                   // frame 1 shows 200 ms
    EXPECT_EQ(gif->frameIndex(), 2);
    // 300 ms are 6 ticks. Their end finds no further frame, and the return to frame 0 takes one
    // tick more.
    kit.ticks(6);  // frame 2 shows 300 ms, then the end is read
    kit.ticks(1);  // and from frame 0 again
    EXPECT_EQ(gif->frameIndex(), 0);
    EXPECT_EQ(kit.at(5, 5), peg::rgb(10, 245, 0));

    // A click on the picture stops the timer and keeps the current frame; ten ticks, enough for
    // several frames, must not move it.
    kit.click(5, 5);  // pause
    EXPECT_FALSE(gif->isRunning());
    kit.ticks(10);
    EXPECT_EQ(gif->frameIndex(), 0);
    kit.click(5, 5);  // resume
    EXPECT_TRUE(gif->isRunning());
    kit.ticks(1);
    EXPECT_EQ(gif->frameIndex(), 1);

    widget->setStyleName("_background");  // no decoration: a press does not pause
    kit.click(5, 5);
    EXPECT_TRUE(gif->isRunning());

    // Removed with the second argument true but not destroyed, so the test still owns the widget
    // and destroys it after checking the timer.
    kit.manager().remove(widget, true);  // nobody shows it: the timer stops at its next expiry
    kit.ticks(10);
    EXPECT_FALSE(gif->isRunning());
    peg::PegThing::destroy(widget);
}

TEST_F(BitmapTest, AGifWithoutDelaysThroughAReaderShowsItsFirstFrameAndNeverAnimates) {
    MemoryFactory factory;
    // The same frames as an animated file but without delays; that alone makes the provider treat
    // it as a still picture.
    factory.resources["still"] = {"gif", gifFile(20, 10, 3, false)};
    // A valid signature followed by two bytes, so the file ends within its header. The failure has
    // to be remembered and its error queued.
    factory.resources["broken"] = {"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 2}};
    Held still(new CUIFLoadableBitmapProvider("still", nullptr));
    ASSERT_NE(still->pegBitmap(), nullptr);
    EXPECT_FALSE(still->isAnimated());
    Held model(new CUIFDefaultPresentationModel);
    TestWidget widget(0, 0, 10, 10, model.get());
    registerBitmap(&widget, still.get());
    EXPECT_FALSE(isBitmapProviderRegistered(still.get()));
    Held broken(new CUIFLoadableBitmapProvider("broken", nullptr));
    EXPECT_EQ(broken->pegBitmap(), nullptr);
    EXPECT_TRUE(broken->hasFailed());
    EXPECT_EQ(CUIFStreamedBitmapProvider::pendingDecodeErrors(), 1u);
    CUIFWidget::flushInvalidArea();  // shows the converter's error once
    EXPECT_EQ(CUIFStreamedBitmapProvider::pendingDecodeErrors(), 0u);
}

TEST_F(BitmapTest, LargeAnimationsShowThePlayOrPauseSymbol) {
    MemoryFactory factory;
    factory.resources["movie"] = {"gif", gifFile(200, 100, 2, true)};
    factory.resources["still"] = {"gif", gifFile(120, 120, 2, true)};
    factory.resources["pause_movie"] = {"", pegStream(6, 6, 0x0000FF)};
    factory.resources["play_movie"] = {"", pegStream(6, 6, 0xFF00FF)};
    Held movie(new CUIFLoadableBitmapProvider("movie", nullptr));
    Held still(new CUIFLoadableBitmapProvider("still", nullptr));
    Held model(new CUIFDefaultPresentationModel);
    auto* a = new TestWidget(0, 0, 200, 100, model.get());
    a->visualAspect(0)->bitmap()->setBitmap(movie.get(), CUIFAlignment(0, 0, 0, 0, 0));
    auto* b = new TestWidget(300, 0, 120, 120, model.get());
    b->visualAspect(0)->bitmap()->setBitmap(still.get(), CUIFAlignment(0, 0, 0, 0, 0));
    kit.show(a);
    kit.show(b);
    // The symbol follows the state at the time of drawing. In the first draw the animation was not
    // yet running, so another draw is needed for the pause symbol to appear.
    a->invalidate(true);  // the first draw started the animation: now the pause symbol
    // The 6 x 6 symbol sits 5 pixels from the right and bottom edges: 199 - 6 - 5 + 1 = 189 is its
    // first column, and columns 195 to 199 stay free. Its first row is 99 - 6 - 5 + 1 = 89.
    EXPECT_EQ(kit.at(199 - 6 - 5 + 1, 99 - 6 - 5 + 1), 0x0000FFu);
    EXPECT_NE(kit.at(300 + 119 - 10, 119 - 10), 0x0000FFu);
    kit.click(50, 50);
    kit.settle();
    EXPECT_EQ(kit.at(199 - 6 - 5 + 1, 99 - 6 - 5 + 1), 0xFF00FFu);
    peg::PegThing::destroy(a);
    peg::PegThing::destroy(b);
}

// Bands of 8 rows of one colour each, under dark marks (one across the first strip's edge) and,
// when asked, white ones.
peg::PegColour bandedPicture(int32_t x, int32_t y, bool whiteMarks) {
    // Both ends are inclusive. The dark mark over columns 120 to 135 lies across the strip edge at
    // 128, and the one over 250 to 290 across the next at 256, so a shift or gap between strips
    // shows as a broken mark.
    const auto in = [&](int32_t left, int32_t right, int32_t top, int32_t bottom) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    if (in(10, 20, 3, 5) || in(140, 150, 20, 30) || in(250, 290, 40, 60) || in(120, 135, 50, 52)) return 0x202020;
    if (whiteMarks && (in(60, 70, 10, 12) || in(200, 210, 33, 34))) return 0xFFFFFF;
    // Each band adds 3 to every channel: row 30 is in band 30 / 8 = 3 and has 0x406080 + 0x090909
    // = 0x496989. A height of 64 gives bands 0 to 7, so no channel spills into the next.
    return 0x406080 + static_cast<peg::PegColour>(y / 8) * 0x030303;
}

TEST_F(BitmapTest, APictureHeldInStripsDrawsTheSamePixelsAsWhole) {
    struct Case {
        int32_t width;
        bool keyed;
        std::vector<int32_t> strips;  // their widths; none: kept whole
    };
    // Strips are 128 wide and the last takes the rest: 300 = 128 + 128 + 44. A picture of 100 fits
    // in one strip and is not split.
    const Case cases[] = {
        {300, false, {128, 128, 44}},
        {300, true, {128, 128, 44}},
        {100, false, {}},
    };
    constexpr int32_t kHeight = 64;
    // More than the height of 64, so the two copies do not overlap and row y of one matches row 70
    // + y of the other.
    constexpr int32_t kBelow = 70;  // the striped one's top; the whole one's is 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 10 + c.keyed);
        const Bytes png = tagged(
            "png", pngFile(c.width, kHeight, [&](int32_t x, int32_t y) { return bandedPicture(x, y, c.keyed); }));
        Held whole(new CUIFStreamedBitmapProvider);
        Held striped(new CUIFStripedBitmapProvider);
        for (CUIFStreamedBitmapProvider* p : {whole.get(), static_cast<CUIFStreamedBitmapProvider*>(striped.get())}) {
            p->setStream(png.data(), png.size());
            // Set after the stream but still before the first pegBitmap() call, which is when the
            // decode happens.
            if (c.keyed) p->setTransparentColor(255, 255, 255);
        }
        const peg::PegBitmap* shape = striped->pegBitmap();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->width, c.width);
        EXPECT_EQ(shape->height, kHeight);
        ASSERT_EQ(striped->stripCount(), c.strips.size());
        for (size_t i = 0; i < c.strips.size(); ++i) EXPECT_EQ(striped->strip(i)->width, c.strips[i]) << i;
        // A picture in strips still gives a bitmap with its full width and height, but with null
        // pixels; the pixels are in strip(i). Code that reads them must check for this.
        EXPECT_EQ(shape->pixels == nullptr, !c.strips.empty());
        const CUIFAlignment topLeft(CUIFAlignment::kLeft, 0, CUIFAlignment::kTop, 0, 0);
        const peg::PegRectangle area = peg::PegRectangle::sized(0, 0, c.width, kHeight);
        // With a key colour some pixels may let the background through, so neither form may claim
        // to cover its area; without one both must.
        EXPECT_EQ(striped->coversOpaque(topLeft, 0, area, area), !c.keyed);
        EXPECT_EQ(whole->coversOpaque(topLeft, 0, area, area), !c.keyed);

        Held model(new CUIFDefaultPresentationModel);
        auto* root = new TestWidget(0, 0, 400, 200, model.get());
        for (auto [top, provider] :
             {std::pair<int32_t, IUIFBitmapProvider*>{0, whole.get()}, {kBelow, striped.get()}}) {
            auto* widget =
                new TestWidget(0, static_cast<int16_t>(top), static_cast<int16_t>(c.width), kHeight, model.get());
            widget->visualAspect(0)->bitmap()->setBitmap(provider, topLeft);
            root->add(widget, false);
        }
        kit.show(root);
        const auto expectSame = [&] {
            // Differences are counted and checked once, so a wrong picture gives one failure and
            // not thousands.
            int32_t differing = 0;
            for (int32_t y = 0; y < kHeight; ++y)
                for (int32_t x = 0; x < c.width; ++x)
                    differing += kit.screen().scanLines()[y][x] != kit.screen().scanLines()[kBelow + y][x];
            EXPECT_EQ(differing, 0);
        };
        expectSame();
        // A redraw of a part across a strip's edge draws it again from the strips it meets.
        const peg::PegRectangle part = peg::PegRectangle::of(100, 8, 140, 40);
        // Magenta is written straight into the screen's memory, behind the widgets' backs, so a
        // pixel the redraw misses keeps a colour the picture never has.
        for (int32_t top : {0, kBelow}) {
            for (int32_t y = part.top; y <= part.bottom; ++y)
                for (int32_t x = part.left; x <= std::min<int32_t>(part.right, c.width - 1); ++x)
                    kit.screen().scanLines()[top + y][x] = 0xFF00FF;
            CUIFWidget::invalidateArea(peg::PegRectangle::of(part.left, top + part.top, part.right, top + part.bottom));
        }
        kit.settle();
        expectSame();
        const int32_t x = std::min(130, c.width - 1);
        // Comparing the copies is not enough here, since a pixel missed in both would be magenta
        // in both. So one pixel is checked against the source: column 130 lies just past the strip
        // edge and inside the redrawn part, and row 30 has the colour 0x496989.
        EXPECT_EQ(kit.screen().scanLines()[kBelow + 30][x] & 0xFFFFFF, bandedPicture(x, 30, c.keyed));
        peg::PegThing::destroy(root);
    }
}

}  // namespace uif_tests
