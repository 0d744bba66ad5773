#include "mmu/cpagedpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <future>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "mmu/poolregistry.h"
#include "services.h"

namespace mmu_tests {

namespace {

using MMU::CPagedPool;

class CPagedPoolTest : public ServicesTest {};

std::vector<void*> take(CPagedPool& pool, int n) {
    std::vector<void*> blocks;
    for (int i = 0; i < n; ++i) blocks.push_back(pool.allocate());
    return blocks;
}

void giveBack(CPagedPool& pool, const std::vector<void*>& blocks) {
    for (void* b : blocks) pool.free(b);
}

TEST_F(CPagedPoolTest, BlocksPerPageFollowTheBlockSize) {
    struct Case {
        uint32_t blockSize;
        int blocks;
    };
    for (const Case& c : {Case{1, 255}, Case{8, 255}, Case{9, 255}, Case{16, 255}, Case{20, 204}, Case{64, 64},
                          Case{512, 8}, Case{3000, 1}, Case{4096, 1}}) {
        CPagedPool pool(c.blockSize);
        EXPECT_EQ(pool.getBlocksPerPage(), c.blocks) << c.blockSize;
        EXPECT_EQ(pool.getBlockSize(), c.blockSize);
    }
}

TEST_F(CPagedPoolTest, BlockSizeOutsideOneTo4096IsFatal) {
    EXPECT_DEATH(CPagedPool(0), "Assertion failed! \\(mmu.defaultconfig.cpagedpool:");
    EXPECT_DEATH(CPagedPool(4097), "Assertion failed! \\(mmu.defaultconfig.cpagedpool:");
}

TEST_F(CPagedPoolTest, FirstAllocationCreatesTheFirstPage) {
    CPagedPool pool(32);
    EXPECT_EQ(pool.getPageCount(), 0u);
    void* a = pool.allocate();
    EXPECT_EQ(pool.getPageCount(), 1u);
    void* b = pool.allocate();
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 32);
    pool.free(a);
    EXPECT_EQ(pool.allocate(), a);  // the last block released is the first taken
    pool.free(nullptr);
    giveBack(pool, {a, b});
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

TEST_F(CPagedPoolTest, AFullPageReleasedLeavesOnePage) {
    CPagedPool pool(8);
    std::vector<void*> blocks = take(pool, 255);
    EXPECT_EQ(pool.getPageCount(), 1u);
    std::set<void*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), 255u);
    giveBack(pool, blocks);
    EXPECT_EQ(pool.getPageCount(), 1u);
    void* again = pool.allocate();
    EXPECT_EQ(pool.getPageCount(), 1u);
    pool.free(again);
}

TEST_F(CPagedPoolTest, ReleasingEverythingInAnyOrderShrinksToOnePage) {
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(order);
        CPagedPool pool(512);  // 8 blocks a page
        std::vector<void*> blocks = take(pool, 24);
        EXPECT_EQ(pool.getPageCount(), 3u);
        if (order == 1) std::reverse(blocks.begin(), blocks.end());
        if (order == 2) {
            // Interleaved across pages.
            std::vector<void*> mixed;
            for (int i = 0; i < 8; ++i)
                for (int p = 0; p < 3; ++p) mixed.push_back(blocks[p * 8 + i]);
            blocks = mixed;
        }
        giveBack(pool, blocks);
        EXPECT_EQ(pool.getPageCount(), 1u);
        EXPECT_EQ(pool.getUsedCount(), 0u);
    }
}

TEST_F(CPagedPoolTest, AnEmptiedPageMovesToTheEndAndServesTheNextAllocations) {
    CPagedPool pool(1024);  // 4 blocks a page
    std::vector<void*> first = take(pool, 4);
    std::vector<void*> second = take(pool, 2);
    ASSERT_EQ(pool.getPageCount(), 2u);
    giveBack(pool, first);  // the first page empties while the last is in use
    EXPECT_EQ(pool.getPageCount(), 2u);
    // The emptied page, now last, is the allocation page.
    std::set<void*> firstPage(first.begin(), first.end());
    std::vector<void*> again = take(pool, 4);
    for (void* p : again) EXPECT_EQ(firstPage.count(p), 1u);
    EXPECT_EQ(pool.getPageCount(), 2u);
    giveBack(pool, second);  // the other page empties: it moves behind the page in use
    EXPECT_EQ(pool.getPageCount(), 2u);
    giveBack(pool, again);
    EXPECT_EQ(pool.getPageCount(), 1u);
}

TEST_F(CPagedPoolTest, NeverRunsOut) {
    CPagedPool pool(4096);
    std::vector<void*> blocks = take(pool, 300);
    EXPECT_EQ(pool.getPageCount(), 300u);
    for (void* b : blocks) std::memset(b, 0x5A, 4096);
    giveBack(pool, blocks);
    EXPECT_EQ(pool.getPageCount(), 1u);
}

TEST_F(CPagedPoolTest, BrokenReleasesAreFatal) {
    const char* kReport = "Assertion failed! \\(mmu.defaultconfig.cpagedpool:";
    CPagedPool empty(16);
    int outside = 0;
    EXPECT_DEATH(empty.free(&outside), kReport);  // no page at all
    CPagedPool pool(16);
    void* a = pool.allocate();
    EXPECT_DEATH(pool.free(&outside), kReport);
    EXPECT_DEATH(pool.free(static_cast<char*>(a) + 1), kReport);
    pool.free(a);
    EXPECT_DEATH(pool.free(a), kReport);  // the page is already entirely free
}

TEST_F(CPagedPoolTest, DestroyedWithLiveBlocksReportsAndKeepsThem) {
    auto* pool = new CPagedPool(48);
    auto* live = static_cast<char*>(pool->allocate());
    EXPECT_EQ(MMU::listPoolsWithBlocksInUse(), (std::vector<std::string>{"CPagedPool(48 bytes): 1 blocks in use"}));
    testing::internal::CaptureStderr();
    delete pool;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CPagedPool: 1 block(s) of 48 bytes still in use at destruction\n");
    std::memset(live, 0, 48);  // the page stays valid
    EXPECT_TRUE(MMU::listPoolsWithBlocksInUse().empty());
}

TEST_F(CPagedPoolTest, AThreadKeepsBlocksOfThePageItAllocatedFromLast) {
    CPagedPool pool(64);  // 64 blocks a page
    std::vector<void*> blocks = take(pool, 17);
    EXPECT_EQ(pool.getUsedCount(), 17u);
    const uint32_t kept = pool.getKeptCount();  // taken ahead of the allocations
    EXPECT_LE(kept, pool.getKeepLimit() / 2);
    pool.free(blocks[3]);
    EXPECT_EQ(pool.getKeptCount(), kept + 1);
    EXPECT_EQ(pool.getUsedCount(), 16u);
    EXPECT_EQ(pool.allocate(), blocks[3]);
    EXPECT_EQ(pool.getKeptCount(), kept);
    // A full keep gives its older half back under one lock.
    giveBack(pool, blocks);
    EXPECT_LE(pool.getKeptCount(), pool.getKeepLimit());
    EXPECT_GE(pool.getKeptCount(), pool.getKeepLimit() / 2);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(pool.getPageCount(), 1u);  // the caller's keep goes back first
    EXPECT_EQ(pool.getKeptCount(), 0u);

    // A block of another page goes straight back to it.
    CPagedPool small(1024);  // 4 blocks a page
    std::vector<void*> pages = take(small, 5);
    const uint32_t before = small.getKeptCount();
    small.free(pages[0]);
    EXPECT_EQ(small.getKeptCount(), before);
    small.free(pages[4]);
    EXPECT_EQ(small.getKeptCount(), before + 1);
    giveBack(small, {pages[1], pages[2], pages[3]});
    EXPECT_EQ(small.getUsedCount(), 0u);
    EXPECT_EQ(small.getPageCount(), 1u);
}

TEST_F(CPagedPoolTest, AThreadKeepsUpToAPageOfFewLargeBlocksAndOnlyThatPage) {
    struct Case {
        uint32_t blockSize;
        uint32_t perPage;
        uint32_t keepLimit;
    };
    // A widget's size, a quarter page, a whole page, and pages of many blocks as before.
    for (const Case c : {Case{464, 8, 8}, Case{1024, 4, 4}, Case{4096, 1, 2}, Case{100, 40, 10}, Case{64, 64, 16}}) {
        SCOPED_TRACE(c.blockSize);
        CPagedPool pool(c.blockSize);
        ASSERT_EQ(pool.getBlocksPerPage(), c.perPage);
        EXPECT_EQ(pool.getKeepLimit(), c.keepLimit);
        // The first allocation takes half a keep more of its page, as far as the page has them.
        auto* first = static_cast<unsigned char*>(pool.allocate());
        EXPECT_EQ(pool.getKeptCount(), std::min(c.keepLimit / 2, c.perPage - 1));
        // A page's worth comes from that one page, in order, before a second page is made.
        std::vector<void*> blocks{first};
        for (uint32_t i = 1; i < c.perPage; ++i) blocks.push_back(pool.allocate());
        for (void* b : blocks) {
            const auto offset = static_cast<unsigned char*>(b) - first;
            EXPECT_TRUE(offset >= 0 && offset < static_cast<std::ptrdiff_t>(c.blockSize * c.perPage));
        }
        EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
        EXPECT_EQ(pool.getKeptCount(), 0u);
        EXPECT_EQ(pool.getPageCount(), 1u);
        blocks.push_back(pool.allocate());
        EXPECT_EQ(pool.getPageCount(), 2u);
        // Given back, the kept blocks hold no page but the one the pool keeps.
        giveBack(pool, blocks);
        EXPECT_EQ(pool.getUsedCount(), 0u);
        EXPECT_LE(pool.getKeptCount(), c.keepLimit);
        EXPECT_EQ(pool.getPageCount(), 1u);
    }
}

TEST_F(CPagedPoolTest, KeptBlocksOfADestroyedPoolAreNeverHandedOutAgain) {
    // The second pool lives at the first one's address.
    alignas(CPagedPool) unsigned char storage[sizeof(CPagedPool)];
    auto* first = new (storage) CPagedPool(32);
    std::promise<void> kept;
    std::promise<void> replaced;
    std::promise<void*> taken;
    std::promise<void> done;
    CPagedPool* second = nullptr;
    std::thread other([&] {
        first->free(first->allocate());
        kept.set_value();
        replaced.get_future().wait();
        taken.set_value(second->allocate());
        done.get_future().wait();
    });
    kept.get_future().wait();
    EXPECT_EQ(first->getUsedCount(), 0u);
    testing::internal::CaptureStderr();
    first->~CPagedPool();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    second = new (storage) CPagedPool(32);
    replaced.set_value();
    void* block = taken.get_future().get();
    EXPECT_EQ(second->getUsedCount(), 1u);
    second->free(block);  // a block of the second pool's own page
    EXPECT_EQ(second->getUsedCount(), 0u);
    done.set_value();
    other.join();
    EXPECT_EQ(second->getPageCount(), 1u);
    second->~CPagedPool();
}

// A thread that takes from two pools in turn finds both keeps at once; a pool that then comes to
// live at the address of the one before gets none of the blocks the thread kept of that one.
TEST_F(CPagedPoolTest, TwoPoolsInTurnKeepTheirOwnBlocksAndAReplacedOneNone) {
    alignas(CPagedPool) unsigned char storage[sizeof(CPagedPool)];
    auto* first = new (storage) CPagedPool(32);
    CPagedPool other(48);
    for (int round = 0; round < 3; ++round) {
        void* a = first->allocate();
        void* b = other.allocate();
        EXPECT_EQ(first->getUsedCount(), 1u);
        EXPECT_EQ(other.getUsedCount(), 1u);
        first->free(a);
        other.free(b);
        EXPECT_GT(first->getKeptCount(), 0u);
        EXPECT_GT(other.getKeptCount(), 0u);
    }
    other.free(other.allocate());  // the other pool is the thread's last, the first the one before
    EXPECT_EQ(first->getUsedCount(), 0u);
    testing::internal::CaptureStderr();
    first->~CPagedPool();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    auto* second = new (storage) CPagedPool(32);
    void* block = second->allocate();
    EXPECT_EQ(second->getUsedCount(), 1u);
    EXPECT_EQ(second->getPageCount(), 1u);
    second->free(block);
    EXPECT_EQ(second->getUsedCount(), 0u);
    EXPECT_EQ(other.getUsedCount(), 0u);
    second->~CPagedPool();
}

TEST_F(CPagedPoolTest, AllocationTakesTheFirstPageWithAFreeBlock) {
    CPagedPool pool(512);  // 8 blocks a page
    std::vector<void*> blocks = take(pool, 32);
    ASSERT_EQ(pool.getPageCount(), 4u);
    // Every kind of release makes room below the pages searched last: a block
    // back in a full page, and a page emptied and exchanged with the last one.
    struct Case {
        const char* what;
        std::vector<int> released;
        int expected;
    };
    const Case cases[] = {
        {"one block of the second page", {9}, 9},
        {"then one of the first page", {2}, 2},
        {"a whole page emptied moves to the end", {8, 9, 10, 11, 12, 13, 14, 15}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i : c.released) pool.free(blocks[i]);
        if (c.expected >= 0) {
            void* again = pool.allocate();
            EXPECT_EQ(again, blocks[c.expected]);
            EXPECT_EQ(pool.getPageCount(), 4u);
        }
    }
    // The first page has room again: it serves before the emptied page.
    pool.free(blocks[3]);
    EXPECT_EQ(pool.allocate(), blocks[3]);
    for (int i = 8; i < 16; ++i) blocks[i] = nullptr;
    for (void* b : blocks) pool.free(b);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(pool.getPageCount(), 1u);
}

TEST_F(CPagedPoolTest, BlocksTakenAndGivenBackAtOnce) {
    CPagedPool pool(64);             // 64 blocks a page
    void* single = pool.allocate();  // leaves blocks in the thread's keep
    const uint32_t kept = pool.getKeptCount();
    ASSERT_GT(kept, 0u);
    std::vector<void*> bulk(201);
    pool.allocate(bulk.data(), static_cast<uint32_t>(bulk.size()));
    EXPECT_EQ(pool.getKeptCount(), 0u);  // the kept blocks go first
    EXPECT_EQ(pool.getUsedCount(), 202u);
    EXPECT_EQ(pool.getPageCount(), 4u);
    std::set<void*> distinct(bulk.begin(), bulk.end());
    distinct.insert(single);
    EXPECT_EQ(distinct.size(), 202u);
    // After the kept ones the blocks follow each other through each page: the
    // rest of the first page, then three new pages.
    for (size_t i = kept + 1; i < bulk.size(); ++i) {
        if ((i + 1) % 64 == 0) continue;  // a new page begins
        EXPECT_EQ(static_cast<char*>(bulk[i]) - static_cast<char*>(bulk[i - 1]), 64) << i;
    }
    for (void* b : bulk) std::memset(b, 0x5A, 64);
    void* after = pool.allocate();  // the last page goes on where the bulk stopped
    EXPECT_EQ(static_cast<char*>(after) - static_cast<char*>(bulk.back()), 64);
    pool.free(after);

    void* skipped = bulk[7];
    bulk[7] = nullptr;  // null entries are passed over
    pool.free(bulk.data(), static_cast<uint32_t>(bulk.size()));
    EXPECT_EQ(pool.getUsedCount(), 2u);
    pool.free(single);
    EXPECT_EQ(pool.getPageCount(), 2u);  // the page of the block still out, and one spare
    pool.free(&skipped, 1);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(pool.getPageCount(), 1u);
}

TEST_F(CPagedPoolTest, ThreadsShareAPool) {
    CPagedPool pool(24);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool, t] {
            std::vector<void*> mine;
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 300; ++i) {
                    auto* p = static_cast<int*>(pool.allocate());
                    *p = t;
                    mine.push_back(p);
                }
                for (void* p : mine) {
                    EXPECT_EQ(*static_cast<int*>(p), t);
                    pool.free(p);
                }
                mine.clear();
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(pool.getPageCount(), 1u);
}

}  // namespace

}  // namespace mmu_tests
