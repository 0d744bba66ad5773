#include "mmu/cuntypedmempool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mmu/cheapblockcache.h"
#include "mmu/poolregistry.h"
#include "ossi/globalallocation.h"
#include "services.h"

namespace mmu_tests {

namespace {

using MMU::CPoolStatistics;
using MMU::CUntypedMemPool;

constexpr uint16_t kNone = 0xFFFF;

struct Notice {
    std::string text;
    int32_t value;
};
// Pools call back from whichever thread allocates.
std::mutex gNoticeLock;
std::vector<Notice> gEmpty;
std::vector<Notice> gLow;
void recordEmpty(const char* text, int32_t value) {
    std::lock_guard<std::mutex> guard(gNoticeLock);
    gEmpty.push_back({text, value});
}
void recordLow(const char* name, int32_t freeCount) {
    std::lock_guard<std::mutex> guard(gNoticeLock);
    gLow.push_back({name, freeCount});
}

class CUntypedMemPoolTest : public ServicesTest {
protected:
    void SetUp() override {
        gEmpty.clear();
        gLow.clear();
        gEmpty.reserve(8);  // the callbacks allocate nothing while a test counts bytes
        gLow.reserve(8);
        CUntypedMemPool::setPoolEmptyCallback(&recordEmpty);
        CUntypedMemPool::setPoolLowCallback(&recordLow);
    }
    void TearDown() override {
        CUntypedMemPool::setPoolEmptyCallback(nullptr);
        CUntypedMemPool::setPoolLowCallback(nullptr);
    }
};

TEST_F(CUntypedMemPoolTest, LowThresholdIsAFifthOfTheCapacity) {
    struct Case {
        uint16_t count;
        int32_t threshold;
    };
    // The first allocation that leaves free <= threshold enters the low state.
    for (const Case& c : {Case{8, 2}, Case{4, 1}, Case{1, 1}, Case{50000, 10000}, Case{5, 1}, Case{10, 2}}) {
        SCOPED_TRACE(c.count);
        gLow.clear();
        CUntypedMemPool pool(c.count, 4, "threshold");
        std::vector<void*> blocks;
        while (gLow.empty() && blocks.size() < c.count) blocks.push_back(pool.allocate());
        ASSERT_EQ(gLow.size(), 1u);
        EXPECT_EQ(gLow[0].value, c.threshold == c.count ? 0 : c.threshold);
        EXPECT_EQ(static_cast<int32_t>(c.count - blocks.size()), gLow[0].value);
        for (void* b : blocks) pool.free(b);
    }
}

TEST_F(CUntypedMemPoolTest, CountLimitAndBlockSizeAreCheckedAtConstruction) {
    CUntypedMemPool largest(0xFFFD, 1, "largest");
    EXPECT_EQ(largest.getFreeCount(), 0xFFFDu);
    void* b = largest.allocate();
    EXPECT_EQ(largest.getIndex(b), 0);
    largest.free(b);
    EXPECT_DEATH(CUntypedMemPool(0xFFFE, 1, "tooMany"), "Assertion failed! \\(mmu.defaultconfig.cuntypedmempool:");
    EXPECT_DEATH(CUntypedMemPool(4, 0, "zeroSize"), "mmu.defaultconfig.cuntypedmempool");
}

TEST_F(CUntypedMemPoolTest, BlocksComeInIndexOrderThenInOrderOfReturn) {
    CUntypedMemPool pool(3, 16, "order");
    void* b0 = pool.allocate();
    void* b1 = pool.allocate();
    void* b2 = pool.allocate();
    EXPECT_EQ(pool.getIndex(b0), 0);
    EXPECT_EQ(pool.getIndex(b1), 1);
    EXPECT_EQ(pool.getIndex(b2), 2);
    EXPECT_EQ(b1, pool.getBlock(1));
    EXPECT_EQ(static_cast<char*>(b1) - static_cast<char*>(b0), 16);
    pool.free(b1);
    pool.free(b0);
    EXPECT_EQ(pool.allocate(), b1);
    EXPECT_EQ(pool.allocate(), b0);
    std::vector<uint16_t> used;
    pool.getUsedIndices(used);
    EXPECT_EQ(used, (std::vector<uint16_t>{2, 1, 0}));  // the last three taken, oldest first
    for (void* b : {b0, b1, b2}) pool.free(b);
}

TEST_F(CUntypedMemPoolTest, EmptyPoolNotifiesOnceAndFallsBackOnTheHeap) {
    CUntypedMemPool pool(2, 24, "evEmptyTest");
    void* a = pool.allocate();
    void* b = pool.allocate();
    EXPECT_TRUE(gEmpty.empty());

    // A heap block of the block size: a new one, or one the heap blocks kept since an earlier
    // fall-back of this size (an earlier run of the test in the process).
    const uint16_t sizeClass = MMU::CHeapBlockCache::classOf(24);
    const auto kept = [&] {
        return MMU::CHeapBlockCache::getLocalCount(sizeClass) + MMU::CHeapBlockCache::getDepotCount(sizeClass);
    };
    const uint32_t keptBefore = kept();
    const uint32_t totalBefore = OSSI::getAllocatedTotal();
    void* heap1 = pool.allocate();
    EXPECT_EQ(OSSI::getAllocatedTotal() - totalBefore + (keptBefore - kept()) * 24, 24u);
    void* heap2 = pool.allocate();
    EXPECT_EQ(pool.getIndex(heap1), kNone);
    EXPECT_EQ(pool.getIndex(heap2), kNone);
    ASSERT_EQ(gEmpty.size(), 1u);
    EXPECT_EQ(gEmpty[0].text, "evEmptyTest");
    EXPECT_EQ(gEmpty[0].value, 0);

    pool.free(heap1);  // back to the heap; the pool's counts stay
    EXPECT_EQ(pool.getUsedCount(), 2u);
    pool.free(a);
    EXPECT_EQ(pool.allocate(), a);  // a pool block again once one is free
    pool.free(heap2);
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    // The notification was given once for the life of the pool.
    void* again[3] = {pool.allocate(), pool.allocate(), pool.allocate()};
    EXPECT_EQ(pool.getIndex(again[2]), kNone);
    EXPECT_EQ(gEmpty.size(), 1u);
    for (void* p : again) pool.free(p);
}

TEST_F(CUntypedMemPoolTest, DefaultPoolEmptyCallbackWritesALineAndGoesOn) {
    CUntypedMemPool::setPoolEmptyCallback(nullptr);  // back to the default
    CUntypedMemPool pool(1, 8, "evDefaultEmpty");
    void* a = pool.allocate();
    testing::internal::CaptureStderr();
    void* heap = pool.allocate();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "MemoryPoolEmpty: evDefaultEmpty\n");
    EXPECT_NE(heap, nullptr);
    pool.free(heap);
    pool.free(a);
}

TEST_F(CUntypedMemPoolTest, PoolLowIsNotifiedOnEnteringAndLeavingTheLowStateAtAllocations) {
    CUntypedMemPool pool(8, 8, "evLowTest");
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) blocks.push_back(pool.allocate());
    EXPECT_TRUE(gLow.empty());  // free counts 7..3
    blocks.push_back(pool.allocate());
    ASSERT_EQ(gLow.size(), 1u);
    EXPECT_EQ(gLow[0].text, "evLowTest");
    EXPECT_EQ(gLow[0].value, 2);
    blocks.push_back(pool.allocate());  // free 1: still low
    EXPECT_EQ(gLow.size(), 1u);
    for (int i = 0; i < 3; ++i) {
        pool.free(blocks.back());
        blocks.pop_back();
    }
    EXPECT_EQ(gLow.size(), 1u);         // releases never notify
    blocks.push_back(pool.allocate());  // free 3: out of the low state
    ASSERT_EQ(gLow.size(), 2u);
    EXPECT_EQ(gLow[1].value, 3);

    CPoolStatistics stats;
    pool.getStatistics(stats);
    EXPECT_EQ(stats.capacity, 8);
    EXPECT_EQ(stats.freeCount, 3);
    EXPECT_EQ(stats.lowestFreeCount, 1);
    for (void* b : blocks) pool.free(b);
}

// The ring is first in, first out: every block once in index order, then the returned ones in the
// order they came back. The used indices are the ring's slots from the one after the write
// position up to the read position: the last blocks taken, as many as are in use, oldest first;
// they are the blocks in use only when blocks come back in the order they were taken.
TEST_F(CUntypedMemPoolTest, TheRingIsFirstInFirstOutAndTheUsedIndicesAreTheLastBlocksTaken) {
    constexpr int kTake = -1;  // any other step returns the block of that index
    struct Case {
        const char* what;
        uint16_t count;
        std::vector<int> steps;
        std::vector<uint16_t> taken;
        std::vector<uint16_t> used;
    };
    const Case cases[] = {
        {"all taken, 3, 1 and 4 back", 5, {kTake, kTake, kTake, kTake, kTake, 3, 1, 4}, {0, 1, 2, 3, 4}, {3, 4}},
        {"and taken again in that order",
         5,
         {kTake, kTake, kTake, kTake, kTake, 3, 1, 4, kTake, kTake},
         {0, 1, 2, 3, 4, 3, 1},
         {3, 4, 3, 1}},
        {"1 and 0 back, taken again", 3, {kTake, kTake, kTake, 1, 0, kTake, kTake}, {0, 1, 2, 1, 0}, {2, 1, 0}},
        {"a returned block after the never used ones",
         5,
         {kTake, kTake, kTake, 0, kTake, kTake, kTake},
         {0, 1, 2, 3, 4, 0},
         {1, 2, 3, 4, 0}},
        {"back in the order taken", 4, {kTake, kTake, kTake, 0, 1, kTake}, {0, 1, 2, 3}, {2, 3}},
        {"the ring written all round", 2, {kTake, kTake, 1, 0, kTake, kTake, 1, 0, kTake}, {0, 1, 1, 0, 1}, {1}},
        {"nothing taken", 3, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUntypedMemPool pool(c.count, 8, "fifo");
        std::vector<uint16_t> taken;
        std::vector<bool> held(c.count, false);
        for (const int step : c.steps) {
            if (step == kTake) {
                taken.push_back(pool.getIndex(pool.allocate()));
                held[taken.back()] = true;
            } else {
                pool.releaseIndex(static_cast<uint16_t>(step));
                held[static_cast<std::size_t>(step)] = false;
            }
        }
        EXPECT_EQ(taken, c.taken);
        std::vector<uint16_t> used;
        pool.getUsedIndices(used);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(pool.getUsedCount(), c.used.size());
        EXPECT_TRUE(gEmpty.empty());
        for (uint16_t i = 0; i < c.count; ++i)
            if (held[i]) pool.releaseIndex(i);
        EXPECT_EQ(pool.getUsedCount(), 0u);
    }
}

// A pool large enough for its ring and flags to be mapped behaves as a small one.
TEST_F(CUntypedMemPoolTest, ALargePoolHandsOutEveryBlockOnceThenTheHeap) {
    constexpr uint16_t kCount = 20000;
    CUntypedMemPool pool(kCount, 4, "large");
    std::vector<void*> blocks;
    for (uint16_t i = 0; i < kCount; ++i) {
        blocks.push_back(pool.allocate());
        ASSERT_EQ(pool.getIndex(blocks.back()), i);
    }
    void* heap = pool.allocate();
    EXPECT_EQ(pool.getIndex(heap), kNone);
    pool.free(heap);
    for (uint16_t i = kCount; i-- > 0;) pool.free(blocks[i]);
    EXPECT_EQ(pool.getIndex(pool.allocate()), kCount - 1);  // the first to come back
    EXPECT_DEATH(pool.releaseIndex(0), "mmu.defaultconfig.cuntypedmempool");
    pool.releaseIndex(kCount - 1);
}

// Small pools keep their ring and flags inside the pool object, larger ones
// beside it: the counts on either side of that limit.
TEST_F(CUntypedMemPoolTest, UsedIndicesStayCorrectAfterThePositionsWrapManyTimes) {
    for (const uint16_t count : {uint16_t{4}, uint16_t{18}, uint16_t{19}, uint16_t{40}}) {
        SCOPED_TRACE(count);
        auto pool = std::make_unique<CUntypedMemPool>(count, 8, "wrap");
        for (int round = 0; round < 3 * count; ++round) {
            void* a = pool->allocate();
            void* b = pool->allocate();
            pool->free(a);
            pool->free(b);
        }
        std::vector<uint16_t> used;
        pool->getUsedIndices(used);
        EXPECT_TRUE(used.empty());
        EXPECT_EQ(pool->getUsedCount(), 0u);
        EXPECT_EQ(pool->getFreeCount(), count);

        void* x = pool->allocate();
        void* y = pool->allocate();
        pool->getUsedIndices(used);
        EXPECT_EQ(used, (std::vector<uint16_t>{pool->getIndex(x), pool->getIndex(y)}));
        pool->free(x);
        pool->free(y);
    }
}

TEST_F(CUntypedMemPoolTest, NullAndNoIndexAreHarmless) {
    CUntypedMemPool pool(2, 8, "null");
    EXPECT_EQ(pool.getBlock(kNone), nullptr);
    EXPECT_EQ(pool.getIndex(nullptr), kNone);
    pool.free(nullptr);
    pool.releaseIndex(kNone);
    EXPECT_EQ(pool.getFreeCount(), 2u);
}

TEST_F(CUntypedMemPoolTest, AddressesMapToBlocksOnlyInsideTheStorage) {
    CUntypedMemPool pool(3, 10, "range");
    auto* first = static_cast<char*>(pool.getBlock(0));
    EXPECT_EQ(pool.getIndex(first + 9), 0);
    EXPECT_EQ(pool.getIndex(first + 10), 1);
    EXPECT_EQ(pool.getIndex(first + 29), 2);      // inside the last block
    EXPECT_EQ(pool.getIndex(first + 30), kNone);  // the end of the storage
    EXPECT_EQ(pool.getIndex(first - 1), kNone);
}

TEST_F(CUntypedMemPoolTest, BrokenReleasesAreFatal) {
    const char* kReport = "Assertion failed! \\(mmu.defaultconfig.cuntypedmempool:";
    CUntypedMemPool pool(3, 16, "evBroken");
    void* a = pool.allocate();
    void* b = pool.allocate();
    pool.free(a);
    EXPECT_DEATH(pool.free(a), kReport);                          // double free while another block is out
    EXPECT_DEATH(pool.free(static_cast<char*>(b) + 4), kReport);  // not a block start
    EXPECT_DEATH(pool.releaseIndex(2), kReport);                  // never taken
    EXPECT_DEATH(pool.getBlock(3), kReport);
    EXPECT_DEATH(pool.releaseIndex(3), kReport);
    pool.free(b);
}

TEST_F(CUntypedMemPoolTest, ZeroCountPoolServesFromTheHeap) {
    CUntypedMemPool pool(0, 8, "none");
    void* p = pool.allocate();
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(gEmpty.size(), 1u);
    pool.free(p);
}

TEST_F(CUntypedMemPoolTest, ThreadsShareAPoolWithoutHandingABlockOutTwice) {
    CUntypedMemPool pool(16, sizeof(uint64_t) * 4, "evShared");
    std::vector<std::thread> threads;
    std::atomic<int> clashes{0};
    for (uint64_t t = 1; t <= 4; ++t) {
        threads.emplace_back([&pool, &clashes, t] {
            for (int i = 0; i < 2000; ++i) {
                auto* block = static_cast<std::atomic<uint64_t>*>(pool.allocate());
                uint64_t expected = 0;
                if (!block->compare_exchange_strong(expected, t)) ++clashes;
                std::this_thread::yield();
                block->store(0);
                pool.free(block);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    // Never more than four blocks in use: the pool never ran low.
    EXPECT_TRUE(gLow.empty());
}

// Blocks taken on one thread and given back on another, as pooled messages
// are: each block is held by one owner at a time.
TEST_F(CUntypedMemPoolTest, BlocksTakenOnOneThreadComeBackOnAnother) {
    CUntypedMemPool pool(8, sizeof(uint64_t), "evHandedOver");
    std::mutex lock;
    std::vector<void*> handed;
    std::atomic<int> held[8] = {};
    std::atomic<bool> done{false};
    std::atomic<int> clashes{0};
    std::thread giver([&] {
        for (;;) {
            void* block = nullptr;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (!handed.empty()) {
                    block = handed.front();
                    handed.erase(handed.begin());
                }
            }
            if (block == nullptr) {
                if (done.load()) return;
                std::this_thread::yield();
                continue;
            }
            const uint16_t index = pool.getIndex(block);
            if (index == kNone || held[index].exchange(0) != 1) ++clashes;
            pool.free(block);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        // Never more blocks out than the pool holds: no heap blocks.
        while (pool.getUsedCount() >= 6) std::this_thread::yield();
        void* block = pool.allocate();
        const uint16_t index = pool.getIndex(block);
        if (index == kNone || held[index].exchange(1) != 0) ++clashes;
        std::lock_guard<std::mutex> guard(lock);
        handed.push_back(block);
    }
    done = true;
    giver.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_TRUE(gEmpty.empty());
    std::vector<uint16_t> indices;
    pool.getUsedIndices(indices);
    EXPECT_TRUE(indices.empty());
}

// Pools built as statics are complete and registered before main, in the
// order of their construction.
CUntypedMemPool gFirstStatic(4, 8, "evFirstStatic");
CUntypedMemPool gSecondStatic(4, 8, "evSecondStatic");

TEST_F(CUntypedMemPoolTest, RegistryListsPoolsWithBlocksStillInUse) {
    EXPECT_TRUE(MMU::listPoolsWithBlocksInUse().empty());
    void* second = gSecondStatic.allocate();
    void* first = gFirstStatic.allocate();
    void* first2 = gFirstStatic.allocate();
    EXPECT_EQ(MMU::listPoolsWithBlocksInUse(), (std::vector<std::string>{"evFirstStatic: 2 of 4 blocks in use",
                                                                         "evSecondStatic: 1 of 4 blocks in use"}));
    gFirstStatic.free(first);
    gFirstStatic.free(first2);
    gSecondStatic.free(second);
    EXPECT_TRUE(MMU::listPoolsWithBlocksInUse().empty());
    {
        CUntypedMemPool local(2, 8, "local");
        void* p = local.allocate();
        EXPECT_EQ(MMU::listPoolsWithBlocksInUse().size(), 1u);
        local.free(p);
    }
}

TEST_F(CUntypedMemPoolTest, PoolDestroyedWithBlocksOutReportsAndKeepsTheMemory) {
    auto* pool = new CUntypedMemPool(2, 32, "evLeaky");
    auto* block = static_cast<char*>(pool->allocate());
    testing::internal::CaptureStderr();
    delete pool;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CUntypedMemPool evLeaky: 1 block(s) still in use at destruction\n");
    std::memset(block, 1, 32);  // still valid memory
    EXPECT_TRUE(MMU::listPoolsWithBlocksInUse().empty());
}

}  // namespace

}  // namespace mmu_tests
