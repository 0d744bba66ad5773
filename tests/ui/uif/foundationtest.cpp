#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "mmu/cpagespares.h"
#include "uif/cuifactionpostoactioncb.h"
#include "uif/cuifalignment.h"
#include "uif/cuifcolor.h"
#include "uif/cuifsmallobject.h"
#include "uif/cuifsmallobjectallocator.h"
#include "uif/iuifactiongesturecb.h"
#include "uif/iuifreferencecounted.h"
#include "uif/tuifsmalllist.h"

namespace uif_tests {

using namespace UIF;

// Counts its deletions.
class Counted : public IUIFReferenceCounted {
public:
    explicit Counted(int* deleted) : deleted_(deleted) {}
    ~Counted() override { ++*deleted_; }

private:
    int* deleted_;
};

TEST(ReferenceCountingTest, TheLastReleaseDeletesAndNotBefore) {
    int deleted = 0;
    auto* object = new Counted(&deleted);
    EXPECT_EQ(object->refCount(), 0);
    object->retain();
    object->retain();
    object->release();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(object->refCount(), 1);
    object->release();
    EXPECT_EQ(deleted, 1);
}

TEST(ReferenceCountingDeathTest, BrokenCountsAreFatal) {
    int deleted = 0;
    EXPECT_DEATH(
        {
            auto* object = new Counted(&deleted);
            object->release();
        },
        "Assertion failed! \\(iuifreferencecounted:");
    EXPECT_DEATH(
        {
            auto* object = new Counted(&deleted);
            object->retain();
            delete object;
        },
        "Assertion failed! \\(iuifreferencecounted:");
}

TEST(SmallObjectAllocatorTest, SizesAboveTheLimitBypassThePoolAndBothPathsRelease) {
    CUIFSmallObjectAllocator allocator(64);
    void* pooled = allocator.allocate(64);
    void* heap = allocator.allocate(65);
    EXPECT_EQ(allocator.chunkCount(64), 1u);
    EXPECT_EQ(allocator.chunkCount(65), 0u);
    allocator.release(heap, 65);
    allocator.release(pooled, 64);
}

TEST(SmallObjectAllocatorTest, ChunksFillOpenAndAreGivenBackKeepingOneFree) {
    CUIFSmallObjectAllocator allocator(64);
    std::vector<void*> blocks;
    for (int i = 0; i < 255; ++i) blocks.push_back(allocator.allocate(16));
    EXPECT_EQ(allocator.chunkCount(16), 1u);  // 255 blocks of 16 bytes per chunk
    blocks.push_back(allocator.allocate(16));
    EXPECT_EQ(allocator.chunkCount(16), 2u);
    for (void* block : blocks) EXPECT_NE(block, nullptr);
    // Every block comes back: one chunk is freed, the other kept and reused.
    for (void* block : blocks) allocator.release(block, 16);
    EXPECT_EQ(allocator.chunkCount(16), 1u);
    void* again = allocator.allocate(16);
    EXPECT_EQ(allocator.chunkCount(16), 1u);
    allocator.release(again, 16);
    // Blocks of 56 bytes: 73 to a chunk.
    std::vector<void*> big;
    for (int i = 0; i < 74; ++i) big.push_back(allocator.allocate(56));
    EXPECT_EQ(allocator.chunkCount(56), 2u);
    for (void* block : big) allocator.release(block, 56);
}

// Chunks emptied in the middle while the last is free already: one of the two free chunks is given
// up and the other kept, so a class never holds more than one free chunk.
TEST(SmallObjectAllocatorTest, ChunksEmptiedBeforeTheLastKeepOneFree) {
    CUIFSmallObjectAllocator allocator(64);
    const int perChunk = 4096 / 64;
    std::vector<void*> blocks;
    for (int i = 0; i < 4 * perChunk; ++i) blocks.push_back(allocator.allocate(64));
    ASSERT_EQ(allocator.chunkCount(64), 4u);
    auto releaseChunk = [&](int chunk) {
        for (int i = 0; i < perChunk; ++i) allocator.release(blocks[chunk * perChunk + i], 64);
    };
    releaseChunk(3);
    EXPECT_EQ(allocator.chunkCount(64), 4u);
    releaseChunk(0);
    EXPECT_EQ(allocator.chunkCount(64), 3u);
    releaseChunk(1);
    EXPECT_EQ(allocator.chunkCount(64), 2u);
    releaseChunk(2);
    EXPECT_EQ(allocator.chunkCount(64), 1u);
}

// Full chunks, then one block back to an earlier chunk, by the inline release (the chunk of the last
// release) or the searching one: the next allocation takes that block, not a new chunk.
TEST(SmallObjectAllocatorTest, ABlockGivenBackToAnEarlierChunkIsTakenFirst) {
    const int perChunk = 4096 / 64;
    for (int chunk : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "a block of chunk " << chunk);
        CUIFSmallObjectAllocator allocator(64);
        std::vector<void*> blocks;
        for (int i = 0; i < 3 * perChunk; ++i) blocks.push_back(allocator.allocate(64));
        ASSERT_EQ(allocator.chunkCount(64), 3u);
        void* back = blocks[chunk * perChunk + 5];
        allocator.release(back, 64);
        EXPECT_EQ(allocator.allocate(64), back);
        EXPECT_EQ(allocator.chunkCount(64), 3u);
        for (void* block : blocks) allocator.release(block, 64);
    }
}

// The chunks given up go to the process's page spares and make the next chunks of their size, so
// a class that empties and fills again takes back the same storage.
TEST(SmallObjectAllocatorTest, ChunksGivenUpMakeTheNextChunksOfTheirSize) {
    MMU::CPageSpares& spares = MMU::CPageSpares::instance();
    spares.releaseAll();
    CUIFSmallObjectAllocator allocator(64);
    const int perChunk = 4096 / 64;
    std::vector<void*> first;
    for (int i = 0; i < 3 * perChunk; ++i) first.push_back(allocator.allocate(64));
    for (void* block : first) allocator.release(block, 64);
    EXPECT_EQ(allocator.chunkCount(64), 1u);
    EXPECT_EQ(spares.getSpareCount(), 2u);
    std::vector<void*> again;
    for (int i = 0; i < 3 * perChunk; ++i) again.push_back(allocator.allocate(64));
    EXPECT_EQ(spares.getSpareCount(), 0u);
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(first, again);
    for (void* block : again) allocator.release(block, 64);
    spares.releaseAll();
}

// Sizes that come in any order, a new size between known ones moving the classes above it: each
// block goes back to the class of its size (a block of another class's chunks is fatal there), and
// the same requests again take the storage given back instead of more chunks.
TEST(SmallObjectAllocatorTest, InterleavedSizesReleaseToTheirOwnClasses) {
    CUIFSmallObjectAllocator allocator(64);
    const size_t sizes[] = {48, 16, 64, 8, 32, 24, 56, 40};
    auto fill = [&] {
        std::vector<std::pair<void*, size_t>> blocks;
        for (int round = 0; round < 300; ++round)
            for (size_t size : sizes) blocks.emplace_back(allocator.allocate(size), size);
        return blocks;
    };
    auto chunks = [&] {
        std::vector<size_t> counts;
        for (size_t size : sizes) counts.push_back(allocator.chunkCount(static_cast<uint32_t>(size)));
        return counts;
    };
    std::vector<std::pair<void*, size_t>> blocks = fill();
    const std::vector<size_t> filled = chunks();
    std::set<void*> distinct;
    for (const auto& [block, size] : blocks) distinct.insert(block);
    EXPECT_EQ(distinct.size(), blocks.size());
    for (const auto& [block, size] : blocks) allocator.release(block, size);
    blocks = fill();
    EXPECT_EQ(chunks(), filled);
    for (const auto& [block, size] : blocks) allocator.release(block, size);
}

// A small list against a vector through pushes past its own room and erases at its front, middle
// and back, across the change from its own room to a vector and back.
TEST(SmallListTest, KeepsTheOrderOfAVectorAcrossItsOwnRoom) {
    TUIFSmallList<int, 3> list;
    std::vector<int> expected;
    auto same = [&] {
        if (list.size() != expected.size() || std::vector<int>(list.begin(), list.end()) != expected) return false;
        if (!expected.empty() && (list.front() != expected.front() || list.back() != expected.back())) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (list[i] != expected[i]) return false;
        return true;
    };
    for (int i = 0; i < 6; ++i) {
        list.push_back(i);
        expected.push_back(i);
        ASSERT_TRUE(same()) << "after pushing " << i;
    }
    // Positions to erase, each from the list as it then is: 5 to 2 values, then empty.
    for (size_t at : {size_t{0}, size_t{2}, size_t{3}, size_t{1}, size_t{1}, size_t{0}}) {
        list.erase(list.begin() + at);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_TRUE(same()) << "after erasing at " << at;
        list.push_back(10);
        expected.push_back(10);
        list.erase(list.end() - 1);
        expected.pop_back();
        ASSERT_TRUE(same());
    }
    EXPECT_TRUE(list.empty());
    for (int i = 0; i < 5; ++i) list.push_back(i);
    TUIFSmallList<int, 3> taken;
    list.moveTo(taken);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(std::vector<int>(taken.begin(), taken.end()), (std::vector<int>{0, 1, 2, 3, 4}));
    list.push_back(7);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), std::vector<int>{7});
}

TEST(SmallObjectAllocatorDeathTest, ReleasingWithASizeThatHasNoClassIsFatal) {
    EXPECT_DEATH(
        {
            CUIFSmallObjectAllocator allocator(64);
            void* block = allocator.allocate(16);
            allocator.release(block, 24);
        },
        "Assertion failed! \\(cuifsmallobject:");
}

TEST(ColorTest, SettersAndTheReservedCyanShades) {
    CUIFColor colour;
    EXPECT_FALSE(colour.isSet());
    EXPECT_FALSE(colour.isDefined());
    struct Case {
        uint8_t r, g, b;
        uint32_t stored;
    };
    for (const Case& c : {Case{0, 255, 255, 0xA0F0F5}, Case{128, 255, 255, 0xA0F0F5}, Case{1, 255, 255, 0x01FFFF},
                          Case{10, 20, 30, 0x0A141E}}) {
        colour.setRGB(c.r, c.g, c.b);
        EXPECT_EQ(colour.packed() & 0xFFFFFF, c.stored) << int(c.r);
        EXPECT_TRUE(colour.isSet());
    }
    CUIFColor withAlpha(10, 20, 30, 153);
    EXPECT_EQ(withAlpha.packed(), 0x990A141Eu);
    withAlpha.setPacked(0xFF123456);
    EXPECT_EQ(withAlpha.packed(), 0x99123456u);  // alpha kept
    withAlpha.setAlpha(0);
    EXPECT_EQ(withAlpha.packed(), 0x00123456u);

    CUIFColor none(0x00FF8040u);
    none.setHasColour(false);
    uint8_t r, g, b;
    none.getRGB(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    none.shiftLightness(40);
    EXPECT_EQ(none.packed(), 0x00FF8040u);

    CUIFColor fill;
    fill.setStyle(1);
    EXPECT_EQ(fill.fillFlags(), 0x21);
    fill.setStyle(2);
    EXPECT_EQ(fill.fillFlags(), 0x11);
    fill.setStyle(0);
    EXPECT_EQ(fill.fillFlags(), 0x01);
    EXPECT_TRUE(CUIFColor(0xF0F0F0u).isLight());
    EXPECT_FALSE(CUIFColor(0x969696u).isLight());

    CUIFColor grey(0x808080u);
    grey.shiftLightness(252);
    EXPECT_EQ(grey.packed() & 0xFFFFFF, 0xFFFFFFu);
}

TEST(AlignmentTest, PlacesAndReservesByModes) {
    const peg::PegRectangle area{0, 0, 99, 49};
    struct Case {
        CUIFAlignment alignment;
        peg::PegRectangle placed;
        peg::PegRectangle remaining;
    };
    const Case cases[] = {
        {{2, 5, 1, 0, 1}, {85, 20, 94, 29}, {0, 0, 85, 49}},    // right, centre: the right edge moves
        {{0, 3, 0, 2, 1}, {3, 2, 12, 11}, {12, 0, 99, 49}},     // left, top: the left edge moves
        {{1, 0, 1, 0, 1}, {45, 20, 54, 29}, {54, 29, 99, 49}},  // centre, centre: left and top move
        {{1, 0, 0, 0, 1}, {45, 0, 54, 9}, {0, 9, 99, 49}},      // centre, top
        {{1, 0, 2, 4, 1}, {45, 36, 54, 45}, {0, 0, 99, 36}},    // centre, bottom
        {{2, 5, 1, 0, 0}, {85, 20, 94, 29}, {0, 0, 99, 49}},    // no reserve: the whole area
        {{7, 5, 9, 0, 1}, {0, 0, 9, 9}, {0, 0, 99, 49}},        // unknown modes place at 0
    };
    for (const Case& c : cases) {
        peg::PegRectangle remaining = area;
        EXPECT_EQ(c.alignment.place(area, 10, 10, &remaining), c.placed);
        EXPECT_EQ(remaining, c.remaining);
    }
    // Centring truncates toward zero when the item is larger than the area.
    EXPECT_EQ(CUIFAlignment(1, 0, 1, 0, 0).place({0, 0, 9, 9}, 13, 13, nullptr), (peg::PegRectangle{-1, -1, 11, 11}));
}

// Counts performs of the plain action.
class CountingAction : public IUIFActionCB {
public:
    void perform(peg::PegThing* source) override {
        ++count;
        lastSource = source;
    }
    int count = 0;
    peg::PegThing* lastSource = nullptr;
};

class PointAction : public IUIFActionPosCB {
public:
    void performAt(peg::PegThing*, int32_t x, int32_t y) override { points.push_back({x, y}); }
    std::vector<std::pair<int32_t, int32_t>> points;
};

TEST(ActionCallbackTest, AdaptersAndBases) {
    auto* plain = new CountingAction;
    plain->retain();
    {
        auto* wrapper = new CUIFActionPosToActionCB(plain);
        wrapper->retain();
        EXPECT_EQ(plain->refCount(), 2);
        wrapper->perform(nullptr, CUIFPosition{1, 2, 30, 40, true});
        EXPECT_EQ(plain->count, 1);
        wrapper->release();  // the last reference lets the plain action go
        EXPECT_EQ(plain->refCount(), 1);
    }
    plain->release();

    auto* empty = new CUIFActionPosToActionCB(nullptr);
    empty->retain();
    empty->perform(nullptr, CUIFPosition{});
    empty->release();

    auto* points = new PointAction;
    points->retain();
    points->perform(nullptr, CUIFPosition{5, 6, 70, 80, false});
    ASSERT_EQ(points->points.size(), 1u);
    EXPECT_EQ(points->points[0], std::make_pair(70, 80));
    points->release();

    auto* gesture = new IUIFActionGestureCB;
    gesture->retain();
    gesture->perform(nullptr, CUIFGesture{1, 1, 2, 0, 0, 1.2f});
    gesture->release();
}

}  // namespace uif_tests
