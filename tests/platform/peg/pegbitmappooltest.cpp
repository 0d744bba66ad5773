/*
 * Tests the bitmap memory pool and the bitmaps built on it: budget accounting, the trace and
 * release callbacks, the fallback to the heap, and the forms compactBitmap chooses. The pool is
 * shared by the whole process, so tests compare bitmapPoolUsed() with a value taken at their
 * start. The fixture's callbacks write into its own vectors, which the tests then match against
 * the exact order of events and requests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "peg/pegbitmappool.h"

namespace peg_tests {

using namespace peg;

// Sets a small budget and records the callbacks; restores the program's pool afterwards.
class PegBitmapPoolTest : public ::testing::Test {
protected:
    PegBitmapPoolTest() {
        setBitmapPoolBudget(1000);
        setBitmapPoolTrace([this](int32_t event, uint32_t bytes) { events.emplace_back(event, bytes); });
        // Frees one block per call, the last in the list, and answers true so that the pool tries
        // again; with an empty list it answers false, which ends the attempts.
        setReleaseBitmapMemory([this](uint32_t needed) {
            requests.push_back(needed);
            if (releasable.empty()) return false;
            freeBitmapMemory(releasable.back());
            releasable.pop_back();
            return true;
        });
    }
    ~PegBitmapPoolTest() override {
        // Freed while the trace is still set, which is fine because the members outlive the
        // destructor's body.
        for (void* block : releasable) freeBitmapMemory(block);
        // Both callbacks capture this, so they must be gone before the fixture is.
        setReleaseBitmapMemory(nullptr);
        setBitmapPoolTrace(nullptr);
        setBitmapPoolBudget(kBitmapPoolBudget);
    }

    std::vector<std::pair<int32_t, uint32_t>> events;
    std::vector<uint32_t> requests;
    std::vector<void*> releasable;
};

TEST_F(PegBitmapPoolTest, BlocksWithinTheBudgetComeFromThePool) {
    const size_t before = bitmapPoolUsed();
    void* a = allocateBitmapMemory(400);
    void* b = allocateBitmapMemory(500);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(bitmapPoolUsed(), before + 900);
    EXPECT_EQ(static_cast<uint8_t*>(b)[499], 0);  // zeroed
    freeBitmapMemory(a);
    freeBitmapMemory(b);
    EXPECT_EQ(bitmapPoolUsed(), before);
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {kPoolAllocated, 400}, {kPoolAllocated, 500}, {kPoolFreed, 400}, {kPoolFreed, 500}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(allocateBitmapMemory(0), nullptr);
}

TEST_F(PegBitmapPoolTest, AFullPoolAsksForMemoryThenTakesTheHeap) {
    // The release callback takes from the back, so the 600-byte block goes first. With 900 of 1000
    // bytes held, 500 more do not fit; after that release 300 + 500 = 800 do.
    releasable = {allocateBitmapMemory(300), allocateBitmapMemory(600)};
    // 600 bytes freed make room for 500.
    void* fits = allocateBitmapMemory(500);
    EXPECT_EQ(requests, std::vector<uint32_t>{500});
    EXPECT_EQ(releasable.size(), 1u);
    // Nothing more that helps: the release frees the last 300 bytes, then answers false.
    void* heap = allocateBitmapMemory(700);
    // The 700-byte request asks twice: 800 bytes are held, the first release leaves 500, and 500 +
    // 700 is still above 1000. The second call finds the list empty, so the heap serves the block.
    EXPECT_EQ(requests, (std::vector<uint32_t>{500, 700, 700}));
    ASSERT_NE(heap, nullptr);
    freeBitmapMemory(heap);
    freeBitmapMemory(fits);
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {kPoolAllocated, 300}, {kPoolAllocated, 600},     {kPoolFreed, 600},     {kPoolAllocated, 500},
        {kPoolFreed, 300},     {kPoolHeapAllocated, 700}, {kPoolHeapFreed, 700}, {kPoolFreed, 500}};
    EXPECT_EQ(events, expected);
}

TEST_F(PegBitmapPoolTest, WithoutAReleaseCallbackTheHeapServes) {
    setReleaseBitmapMemory(nullptr);
    // Five times the budget, and nobody to ask for room, so the block goes straight to the heap
    // and is traced with the heap's own events.
    void* block = allocateBitmapMemory(5000);
    ASSERT_NE(block, nullptr);
    freeBitmapMemory(block);
    const std::vector<std::pair<int32_t, uint32_t>> expected = {{kPoolHeapAllocated, 5000}, {kPoolHeapFreed, 5000}};
    EXPECT_EQ(events, expected);
}

TEST_F(PegBitmapPoolTest, ABlockWithoutAValidHeadIsReportedAsADamagedPool) {
    alignas(std::max_align_t) uint8_t fake[64] = {};
    // The pointer lies in the middle of the array, so the bytes before it, where a head would be,
    // are zeros the test owns. The damage is reported as a request for 0 bytes, and no free is
    // traced.
    freeBitmapMemory(fake + 32);
    EXPECT_EQ(requests, std::vector<uint32_t>{0});
    EXPECT_TRUE(events.empty());
}

TEST_F(PegBitmapPoolTest, BitmapsTakeTheirPixelsFromThePool) {
    const size_t before = bitmapPoolUsed();
    PegBitmap* bitmap = newBitmap(10, 5, 32);
    ASSERT_NE(bitmap, nullptr);
    // 10 x 5 pixels of 4 bytes are 200 bytes; the 8-bit bitmap below adds one byte per pixel, 50,
    // and nothing for a palette.
    EXPECT_EQ(bitmapPoolUsed(), before + 200);
    PegBitmap* indices = newBitmap(10, 5, 8);
    EXPECT_EQ(bitmapPoolUsed(), before + 250);
    deleteBitmap(bitmap);
    deleteBitmap(indices);
    EXPECT_EQ(bitmapPoolUsed(), before);
    // A zero width, a width of 70000 and a depth of 12 bits are each refused with null.
    EXPECT_EQ(newBitmap(0, 5, 32), nullptr);
    EXPECT_EQ(newBitmap(70000, 1, 32), nullptr);
    EXPECT_EQ(newBitmap(4, 4, 12), nullptr);
}

TEST_F(PegBitmapPoolTest, SharedRowsHoldLessButAreTracedAsAskedFor) {
    const size_t before = bitmapPoolUsed();
    PegBitmap* zeroed = newBitmap(8, 10, 32);  // ten equal rows
    ASSERT_NE(zeroed, nullptr);
    ASSERT_TRUE(compactBitmap(zeroed));
    EXPECT_EQ(bitmapPoolUsed(), before + 8 * 4 + 10 * 2);  // one row and the row index
    EXPECT_FALSE(compactBitmap(zeroed));                   // once only
    PegBitmap* distinct = newBitmap(2, 4, 32);
    // A different first pixel makes each row unique. Sharing rows would then cost 32 + 4 * 2 = 40
    // bytes against the 32 held, and a palette alone 1024, so the bitmap stays as it is.
    for (int32_t y = 0; y < 4; ++y) distinct->row32(y)[0] = static_cast<PegColour>(y);
    EXPECT_FALSE(compactBitmap(distinct));
    EXPECT_EQ(distinct->rowIndex, nullptr);
    deleteBitmap(zeroed);
    deleteBitmap(distinct);
    EXPECT_EQ(bitmapPoolUsed(), before);
    // Compacting leaves no event of its own: the 32 is the second bitmap's 2 * 4 * 4 bytes. The
    // first holds only 52 bytes when deleted but is still traced as 320, so allocations and frees
    // balance.
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {kPoolAllocated, 320}, {kPoolAllocated, 32}, {kPoolFreed, 320}, {kPoolFreed, 32}};
    EXPECT_EQ(events, expected);
}

using ColourAt = std::function<PegColour(int32_t x, int32_t y)>;

// A 32-bit bitmap of 64 x 64 pixels of the colours.
PegBitmap* bitmapOf(const ColourAt& colourAt) {
    // The caller owns the bitmap and must pass it to deleteBitmap.
    PegBitmap* b = newBitmap(64, 64, 32);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) b->row32(y)[x] = colourAt(x, y);
    return b;
}

TEST_F(PegBitmapPoolTest, CompactingKeepsTheSmallerForm) {
    // One of these bitmaps takes 64 * 64 * 4 = 16384 bytes, far above the fixture's 1000, so the
    // budget must grow before the first is made for the pool to hold them.
    setBitmapPoolBudget(size_t{1} << 20);
    struct Case {
        const char* name;
        ColourAt colourAt;
        uint8_t bitsPerPixel;
        bool sharedRows;
        size_t bytes;                                                      // held after, 0 when unchanged
        PegBitmap::PaletteAlpha alpha = PegBitmap::PaletteAlpha::kOpaque;  // known of the pixels after
    };
    constexpr auto kBlended = PegBitmap::PaletteAlpha::kBlended;
    const std::vector<Case> cases = {
        {"equal rows", [](int32_t x, int32_t) { return static_cast<PegColour>(x); }, 32, true, 64 * 4 + 64 * 2},
        {"few colours, every row differs",
         [](int32_t x, int32_t y) {
             // Seven colours scattered so that no row repeats: one byte per pixel plus 256 palette
             // entries of 4 bytes is 4096 + 1024 = 5120, against 16384.
             return static_cast<PegColour>(
                 ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u)) % 7);
         },
         8, false, 64 * 64 + 1024},
        {"few colours, rows repeated in bands of four",
         [](int32_t x, int32_t y) {
             // y / 4 leaves 16 different rows. Indexed and shared they take 1024 + 128 + 1024 =
             // 2176 bytes; shared in 32 bits they would take 4096 + 128 = 4224.
             return static_cast<PegColour>(
                 ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y / 4) * 19349663u)) % 7);
         },
         8, true, 16 * 64 + 64 * 2 + 1024},
        {"many colours, every row differs", [](int32_t x, int32_t y) { return static_cast<PegColour>(x * 64 + y); }, 32,
         false, 0},
        {"many colours, one blended pixel",
         [](int32_t x, int32_t y) {
             // One pixel with a non-zero top byte makes the whole bitmap kBlended, even though its
             // 4096 colours and unique rows leave nothing to compact.
             return static_cast<PegColour>(x * 64 + y) | (x == 9 && y == 50 ? 0x80000000u : 0);
         },
         32, false, 0, kBlended},
        {"equal rows, one blended column", [](int32_t x, int32_t) { return x == 63 ? 0x40FFFFFFu : PegColour(x); }, 32,
         true, 64 * 4 + 64 * 2, kBlended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = bitmapPoolUsed();
        PegBitmap* b = bitmapOf(c.colourAt);
        // A false result means only that the form is unchanged; the opacity checked below is
        // learnt in that case too.
        EXPECT_EQ(compactBitmap(b), c.bytes != 0);
        EXPECT_EQ(b->bitsPerPixel, c.bitsPerPixel);
        EXPECT_EQ(b->rowIndex != nullptr, c.sharedRows);
        EXPECT_EQ(b->paletteAlpha, c.alpha);
        EXPECT_EQ(bitmapPoolUsed() - before, c.bytes ? c.bytes : 64 * 64 * 4);
        if (c.bitsPerPixel == 8) {
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(b->pixelAt(x, y), c.colourAt(x, y)) << x << "," << y;
        }
        EXPECT_FALSE(compactBitmap(b));  // once only
        // Drawn opaquely as the look says, unless a colour it holds is keyed out.
        EXPECT_EQ(b->drawsOpaque(), c.alpha == PegBitmap::PaletteAlpha::kOpaque);
        // The colour of pixel (0, 0) is certain to be in the picture, so keying it must end opaque
        // drawing in every case.
        setTransparentColour(b, c.colourAt(0, 0));
        EXPECT_FALSE(b->drawsOpaque());
        deleteBitmap(b);
        EXPECT_EQ(bitmapPoolUsed(), before);
    }
}

// A transparent colour stays where a pixel has it, in every form, and goes where none has it: the
// picture is then drawn as opaque.
TEST_F(PegBitmapPoolTest, CompactingDropsATransparentColourThatNoPixelHas) {
    struct Case {
        const char* name;
        ColourAt colourAt;
        uint8_t bitsPerPixel;
        PegColour key;
        bool held;
    };
    // The values run from 0 to 4095, so 5 * 64 + 7 is the pixel (5, 7) and 0xFFFFFF is none.
    const auto many = [](int32_t x, int32_t y) { return static_cast<PegColour>(x * 64 + y); };
    const auto rows = [](int32_t x, int32_t) { return static_cast<PegColour>(x); };
    // Rows repeat every seven lines. Indexed and shared they take 7 * 64 + 128 + 1024 = 1600
    // bytes, less than the 7 * 256 + 128 = 1920 of shared 32-bit rows, hence the 8 bits expected.
    const auto few = [](int32_t x, int32_t y) { return static_cast<PegColour>((x + 3 * y) % 7); };
    const Case cases[] = {
        {"kept, a pixel has it", many, 32, 5 * 64 + 7, true},
        {"kept, none has it", many, 32, 0xFFFFFF, false},
        {"shared rows, the last column has it", rows, 32, 63, true},
        {"shared rows, none has it", rows, 32, 0xABCDEF, false},
        {"indexed, a pixel has it", few, 8, 6, true},
        {"indexed, none has it", few, 8, 0x123456, false},
    };
    setBitmapPoolBudget(size_t{1} << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PegBitmap* b = bitmapOf(c.colourAt);
        // Set before compacting, because that is the step that finds out whether a pixel has the
        // colour.
        setTransparentColour(b, c.key);
        // The result is not checked: it is false for the pictures kept in 32 bits, whose unused
        // colour must go all the same.
        compactBitmap(b);
        EXPECT_EQ(b->bitsPerPixel, c.bitsPerPixel);
        EXPECT_EQ((b->flags & kBitmapHasTransparentColour) != 0, c.held);
        EXPECT_EQ(b->drawsOpaque(), !c.held);
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(b->keyedAt(x, y), c.colourAt(x, y) == c.key) << x << "," << y;
        deleteBitmap(b);
    }
}

// Large decoded pictures: the block a compacted one leaves is the spare, into which the next is
// decoded, zeroed, until the spare is released; one kept as it is gives the spare's rest back.
TEST(PegDecodedBitmap, TheNextLargePictureIsDecodedIntoTheBlockTheLastOneLeft) {
    // A spare left by an earlier test could serve the first picture and blur the figures, so it
    // goes before the starting value is taken.
    releaseSpareBitmapMemory();
    const size_t before = bitmapPoolUsed();
    // Writes through row32, so it fits only bitmaps that are still in 32 bits.
    const auto fill = [](PegBitmap* b, PegColour (*colourAt)(int32_t, int32_t)) {
        for (int32_t y = 0; y < b->height; ++y)
            for (int32_t x = 0; x < b->width; ++x) b->row32(y)[x] = colourAt(x, y);
    };
    // 400 x 300 in four colours: 480,000 bytes, compacted to 8-bit indexes.
    PegBitmap* first = newDecodedBitmap(400, 300);
    ASSERT_NE(first, nullptr);
    // Kept only to compare addresses; once the bitmap is compacted, its pixels are elsewhere.
    const uint8_t* large = first->pixels;
    // Four colours and four different rows: indexed and shared they take 1600 + 600 + 1024 = 3224
    // bytes. Pixel (5, 2) has 7 % 4 = 3, the factor expected below.
    fill(first, [](int32_t x, int32_t y) { return PegColour((x + y) % 4 * 0x404040); });
    ASSERT_TRUE(compactBitmap(first));
    EXPECT_NE(first->pixels, large);
    EXPECT_EQ(first->pixelAt(5, 2), PegColour(3 * 0x404040));

    // A smaller one takes the spare, zeroed; a plain bitmap never does.
    PegBitmap* plain = newBitmap(400, 300, 32);
    EXPECT_NE(plain->pixels, large);
    deleteBitmap(plain);
    PegBitmap* second = newDecodedBitmap(300, 300);
    ASSERT_NE(second, nullptr);
    // 300 * 300 * 4 = 360,000 bytes fit into the spare's 480,000. The first picture was drawn
    // there, so the zeros checked next show that the block was cleared.
    EXPECT_EQ(second->pixels, large);
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 300; ++x) ASSERT_EQ(second->pixelAt(x, y), 0u) << x << "," << y;

    // Of too many colours and rows to compact: kept, its block cut to its size, with its pixels.
    fill(second, [](int32_t x, int32_t y) { return PegColour(x * 1000 + y); });
    EXPECT_FALSE(compactBitmap(second));
    EXPECT_EQ(second->bitsPerPixel, 32);
    // Read after the block was cut, to show that the pixels survived it.
    EXPECT_EQ(second->pixelAt(299, 7), PegColour(299 * 1000 + 7));
    // No spare left: a block of its own.
    PegBitmap* third = newDecodedBitmap(200, 200);
    EXPECT_NE(third->pixels, second->pixels);
    deleteBitmap(third);
    deleteBitmap(second);
    deleteBitmap(first);
    // Compared before the last release, so the count must be back without its help.
    EXPECT_EQ(bitmapPoolUsed(), before);
    releaseSpareBitmapMemory();
}

}  // namespace peg_tests
