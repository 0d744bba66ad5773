#include "mmu/cheapblockcache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "mmu/cuntypedmempool.h"
#include "ossi/globalallocation.h"
#include "services.h"

namespace mmu_tests {

namespace {

using MMU::CHeapBlockCache;
using MMU::CUntypedMemPool;

constexpr uint32_t kBatch = CHeapBlockCache::kBatch;

// Each test uses block sizes of its own: the kept blocks outlive a test.
void allocateInto(std::vector<void*>& blocks, uint16_t sizeClass, std::size_t size, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) blocks.push_back(CHeapBlockCache::allocate(sizeClass, size));
}
std::vector<void*> allocateMany(uint16_t sizeClass, std::size_t size, uint32_t count) {
    std::vector<void*> blocks;
    allocateInto(blocks, sizeClass, size, count);
    return blocks;
}

TEST(CHeapBlockCacheTest, SizesGetOneClassEachAndOnlyKeepableSizesGetOne) {
    const uint16_t a = CHeapBlockCache::classOf(200);
    EXPECT_NE(a, CHeapBlockCache::kNoClass);
    EXPECT_EQ(CHeapBlockCache::classOf(200), a);
    EXPECT_NE(CHeapBlockCache::classOf(208), a);
    EXPECT_EQ(CHeapBlockCache::classOf(4), CHeapBlockCache::kNoClass);  // no room for the link
    EXPECT_EQ(CHeapBlockCache::classOf(1 << 20), CHeapBlockCache::kNoClass);
    // Without a class, blocks simply come from and go to the heap.
    const uint32_t before = OSSI::getAllocatedTotal();
    void* block = CHeapBlockCache::allocate(CHeapBlockCache::kNoClass, 1 << 20);
    EXPECT_EQ(OSSI::getAllocatedTotal() - before, 1u << 20);
    CHeapBlockCache::free(CHeapBlockCache::kNoClass, block, 1 << 20);
    EXPECT_EQ(OSSI::getAllocatedTotal(), before);
}

TEST(CHeapBlockCacheTest, AFreedBlockIsHandedOutAgainWithoutTheHeap) {
    const std::size_t size = 216;
    const uint16_t c = CHeapBlockCache::classOf(size);
    void* first = CHeapBlockCache::allocate(c, size);
    const uint32_t before = OSSI::getAllocatedTotal();
    CHeapBlockCache::free(c, first, size);
    EXPECT_EQ(CHeapBlockCache::getLocalCount(c), 1u);
    EXPECT_EQ(OSSI::getAllocatedTotal(), before);  // kept, still counted
    void* again = CHeapBlockCache::allocate(c, size);
    EXPECT_EQ(again, first);
    EXPECT_EQ(OSSI::getAllocatedTotal(), before);
    std::fill_n(static_cast<unsigned char*>(again), size, 0xA5);  // the whole block is usable
    CHeapBlockCache::free(c, again, size);
}

TEST(CHeapBlockCacheTest, BlocksFreedOnOneThreadReachAnotherInBatches) {
    const std::size_t size = 224;
    const uint16_t c = CHeapBlockCache::classOf(size);
    std::vector<void*> blocks = allocateMany(c, size, 3 * kBatch);
    const std::set<void*> given(blocks.begin(), blocks.end());
    // The consumer keeps fewer than two batches itself and passes the rest on;
    // when it ends, what it kept goes to the depot too.
    std::thread consumer([&] {
        for (uint32_t i = 0; i < 2 * kBatch; ++i) CHeapBlockCache::free(c, blocks[i], size);
        EXPECT_EQ(CHeapBlockCache::getLocalCount(c), kBatch);
        EXPECT_EQ(CHeapBlockCache::getDepotCount(c), kBatch);
        for (uint32_t i = 2 * kBatch; i < 3 * kBatch; ++i) CHeapBlockCache::free(c, blocks[i], size);
        EXPECT_EQ(CHeapBlockCache::getLocalCount(c), kBatch);
    });
    consumer.join();
    EXPECT_EQ(CHeapBlockCache::getDepotCount(c), 3 * kBatch);
    EXPECT_EQ(CHeapBlockCache::getLocalCount(c), 0u);

    // The producer takes them back a batch at a time, without the heap.
    std::vector<void*> again;
    again.reserve(3 * kBatch);
    const uint32_t before = OSSI::getAllocatedTotal();
    allocateInto(again, c, size, 3 * kBatch);
    EXPECT_EQ(OSSI::getAllocatedTotal(), before);
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), given);
    EXPECT_EQ(CHeapBlockCache::getDepotCount(c), 0u);
    for (void* block : again) CHeapBlockCache::free(c, block, size);
}

TEST(CHeapBlockCacheTest, AFullDepotGivesBlocksBackToTheHeap) {
    const std::size_t size = 232;
    const uint16_t c = CHeapBlockCache::classOf(size);
    const uint32_t kept = CHeapBlockCache::kDepotBatches * kBatch;
    const uint32_t extra = 2 * kBatch;
    std::vector<void*> blocks = allocateMany(c, size, kept + kBatch + extra);
    const uint32_t before = OSSI::getAllocatedTotal();
    std::thread consumer([&] {
        for (void* block : blocks) CHeapBlockCache::free(c, block, size);
    });
    consumer.join();
    EXPECT_EQ(CHeapBlockCache::getDepotCount(c), kept);
    EXPECT_EQ(before - OSSI::getAllocatedTotal(), (kBatch + extra) * size);
    std::vector<void*> again = allocateMany(c, size, kept);
    for (void* block : again) CHeapBlockCache::free(c, block, size);
}

// New blocks of a line or more start a cache line. Kept blocks are handed out
// whole and once each, also when they are freed and taken in an order in which
// the addresses kept for looking ahead no longer lie further down the list.
TEST(CHeapBlockCacheTest, NewBlocksStartALineAndKeptOnesComeBackWholeInAnyOrder) {
    for (const std::size_t size : {std::size_t{344}, std::size_t{264}, std::size_t{40}, std::size_t{12}}) {
        SCOPED_TRACE(size);
        const uint16_t c = CHeapBlockCache::classOf(size);
        std::vector<void*> blocks = allocateMany(c, size, 2 * kBatch + 5);
        if (size >= 64) {
            for (void* block : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
        }
        // Every other block back, a few taken again, then the rest back: the
        // lists mix blocks freed early with blocks freed late.
        std::vector<void*> out;
        for (std::size_t i = 0; i < blocks.size(); i += 2) CHeapBlockCache::free(c, blocks[i], size);
        allocateInto(out, c, size, 7);
        for (std::size_t i = 1; i < blocks.size(); i += 2) CHeapBlockCache::free(c, blocks[i], size);
        allocateInto(out, c, size, static_cast<uint32_t>(blocks.size()) - 7);
        EXPECT_EQ(std::set<void*>(out.begin(), out.end()), std::set<void*>(blocks.begin(), blocks.end()));
        for (void* block : out) std::fill_n(static_cast<unsigned char*>(block), size, 0x5A);
        for (void* block : out) CHeapBlockCache::free(c, block, size);
    }
}

TEST(CHeapBlockCacheTest, AKeptBlockCannotBeUsedUnnoticedUnderAddressSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::size_t size = 240;
    const uint16_t c = CHeapBlockCache::classOf(size);
    auto* block = static_cast<unsigned char*>(CHeapBlockCache::allocate(c, size));
    CHeapBlockCache::free(c, block, size);
    EXPECT_DEATH(block[size - 1] = 1, "use-after-poison");
    EXPECT_EQ(CHeapBlockCache::allocate(c, size), block);
    block[size - 1] = 1;  // handed out again: usable
    CHeapBlockCache::free(c, block, size);
#else
    GTEST_SKIP() << "needs AddressSanitizer";
#endif
}

class HeapFallbackTest : public ServicesTest {};

TEST_F(HeapFallbackTest, AnEmptyPoolsHeapBlocksAreReusedAcrossThreads) {
    CUntypedMemPool pool(2, 248, "evFallbackReuse");
    void* a = pool.allocate();
    void* b = pool.allocate();
    constexpr uint32_t kBurst = 4 * kBatch;
    std::vector<void*> burst;
    for (uint32_t i = 0; i < kBurst; ++i) burst.push_back(pool.allocate());
    for (void* block : burst) EXPECT_EQ(pool.getIndex(block), CUntypedMemPool::kNoIndex);
    std::thread([&] {
        for (void* block : burst) pool.free(block);
    }).join();
    EXPECT_EQ(pool.getUsedCount(), 2u);
    // The second burst needs no new heap block.
    std::vector<void*> second;
    second.reserve(kBurst);
    const uint32_t before = OSSI::getAllocatedTotal();
    for (uint32_t i = 0; i < kBurst; ++i) second.push_back(pool.allocate());
    EXPECT_EQ(OSSI::getAllocatedTotal(), before);
    EXPECT_EQ(std::set<void*>(second.begin(), second.end()), std::set<void*>(burst.begin(), burst.end()));
    // A pool block that comes back is handed out before any heap block.
    pool.free(a);
    EXPECT_EQ(pool.allocate(), a);
    for (void* block : second) pool.free(block);
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

}  // namespace

}  // namespace mmu_tests
