#include "mmu/cpagespares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "mmu/cpagedpool.h"
#include "ossi/globalallocation.h"
#include "services.h"

namespace mmu_tests {

namespace {

using MMU::CPageSpares;

class CPageSparesTest : public ServicesTest {};

// A storage given up is kept and serves the next request of its size, newest first; a request of
// another size comes from the heap and leaves the spares as they were.
TEST_F(CPageSparesTest, AStorageGivenUpServesTheNextRequestOfItsSize) {
    CPageSpares spares(4 * 4096);
    unsigned char* a = spares.take(4096);
    unsigned char* b = spares.take(4096);
    unsigned char* c = spares.take(4032);
    spares.give(a, 4096);
    spares.give(c, 4032);
    spares.give(b, 4096);
    EXPECT_EQ(spares.getSpareCount(), 3u);
    EXPECT_EQ(spares.getSpareBytes(), 2 * 4096u + 4032u);

    const uint32_t heap = OSSI::getAllocatedTotal();
    EXPECT_EQ(spares.take(4096), b);
    EXPECT_EQ(spares.take(4096), a);
    EXPECT_EQ(spares.take(4032), c);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap);
    EXPECT_EQ(spares.getSpareCount(), 0u);

    spares.give(a, 4096);
    unsigned char* d = spares.take(2048);
    EXPECT_NE(d, a);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap + 2048);
    EXPECT_EQ(spares.getSpareCount(), 1u);
    spares.give(b, 4096);
    spares.give(c, 4032);
    spares.give(d, 2048);
    spares.give(nullptr, 4096);
    EXPECT_EQ(spares.getSpareCount(), 4u);
}

// The spares never hold more than the budget: a storage given up beyond it pushes the oldest ones
// back to the heap, and one larger than the whole budget goes back at once.
TEST_F(CPageSparesTest, BeyondTheBudgetTheOldestSparesGoBackToTheHeap) {
    CPageSpares spares(3 * 4096);
    std::vector<unsigned char*> pages;
    for (int i = 0; i < 5; ++i) pages.push_back(spares.take(4096));
    for (int i = 0; i < 3; ++i) spares.give(pages[i], 4096);
    const uint32_t heap = OSSI::getAllocatedTotal();
    spares.give(pages[3], 4096);
    spares.give(pages[4], 4096);
    EXPECT_EQ(spares.getSpareCount(), 3u);
    EXPECT_EQ(spares.getSpareBytes(), 3 * 4096u);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap - 2 * 4096);
    // The newest three stay.
    EXPECT_EQ(spares.take(4096), pages[4]);
    EXPECT_EQ(spares.take(4096), pages[3]);
    spares.give(pages[4], 4096);
    spares.give(pages[3], 4096);

    // A smaller one given up takes the room of the oldest whole page.
    unsigned char* half = spares.take(2048);
    spares.give(half, 2048);
    EXPECT_EQ(spares.getSpareCount(), 3u);
    EXPECT_EQ(spares.getSpareBytes(), 2 * 4096u + 2048u);
    EXPECT_EQ(spares.take(2048), half);
    spares.give(half, 2048);

    unsigned char* large = spares.take(4 * 4096);
    const uint32_t withLarge = OSSI::getAllocatedTotal();
    spares.give(large, 4 * 4096);
    EXPECT_EQ(OSSI::getAllocatedTotal(), withLarge - 4 * 4096);
    EXPECT_EQ(spares.getSpareBytes(), 2 * 4096u + 2048u);
}

// The spares go back to the heap when the store ends; a closed store keeps none.
TEST_F(CPageSparesTest, TheSparesAreHandedBackAtTheEnd) {
    const uint32_t heap = OSSI::getAllocatedTotal();
    {
        CPageSpares spares(8 * 4096);
        const uint32_t sizes[] = {4096, 4096, 2048, 4000};
        unsigned char* pages[std::size(sizes)];
        for (std::size_t i = 0; i < std::size(sizes); ++i) pages[i] = spares.take(sizes[i]);
        for (std::size_t i = 0; i < std::size(sizes); ++i) spares.give(pages[i], sizes[i]);
        EXPECT_EQ(spares.getSpareCount(), 4u);
        EXPECT_GE(OSSI::getAllocatedTotal() - heap, 2 * 4096u + 2048u + 4000u);
    }
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap);

    CPageSpares spares(8 * 4096);
    spares.give(spares.take(4096), 4096);
    spares.releaseAll(true);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap);
    EXPECT_EQ(spares.getBudgetBytes(), 0u);
    spares.give(spares.take(4096), 4096);
    EXPECT_EQ(spares.getSpareCount(), 0u);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap);
}

// While held the store keeps up to its held budget; holds nest, and the last end gives the spares
// beyond what it keeps back to the heap, the oldest first. An end without a hold is fatal, and a
// closed store keeps none, held or not.
TEST_F(CPageSparesTest, AHoldKeepsUpToTheHeldBudgetUntilItsLastEnd) {
    CPageSpares spares(2 * 4096, 6 * 4096);
    EXPECT_EQ(spares.getBudgetBytes(), 2 * 4096u);
    std::vector<unsigned char*> pages;
    for (int i = 0; i < 7; ++i) pages.push_back(spares.take(4096));
    spares.hold();
    spares.hold();
    EXPECT_EQ(spares.getBudgetBytes(), 6 * 4096u);
    for (int i = 0; i < 6; ++i) spares.give(pages[i], 4096);
    EXPECT_EQ(spares.getSpareCount(), 6u);
    const uint32_t heap = OSSI::getAllocatedTotal();
    spares.give(pages[6], 4096);
    EXPECT_EQ(spares.getSpareCount(), 6u);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap - 4096);
    spares.endHold();
    EXPECT_EQ(spares.getSpareCount(), 6u);
    // The last end keeps what was given while held, within the held budget, until the next one.
    spares.endHold();
    EXPECT_EQ(spares.getBudgetBytes(), 2 * 4096u);
    EXPECT_EQ(spares.getSpareCount(), 6u);
    EXPECT_EQ(spares.getReserveBytes(), 4 * 4096u);
    spares.hold();
    spares.endHold();
    EXPECT_EQ(spares.getBudgetBytes(), 2 * 4096u);
    EXPECT_EQ(spares.getSpareBytes(), 2 * 4096u);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap - 5 * 4096);
    EXPECT_EQ(spares.take(4096), pages[6]);
    EXPECT_EQ(spares.take(4096), pages[5]);

    // Held again, the budget is the held one until the end; a storage larger than it goes at once.
    spares.hold();
    spares.give(pages[6], 4096);
    spares.give(pages[5], 4096);
    spares.give(spares.take(7 * 4096), 7 * 4096);
    EXPECT_EQ(spares.getSpareCount(), 2u);
    EXPECT_EQ(OSSI::getAllocatedTotal(), heap - 5 * 4096);
    spares.endHold();
    EXPECT_EQ(spares.getSpareCount(), 2u);
    EXPECT_DEATH(spares.endHold(), "Assertion failed!");

    spares.releaseAll(true);
    spares.hold();
    EXPECT_EQ(spares.getBudgetBytes(), 0u);
    spares.give(spares.take(4096), 4096);
    EXPECT_EQ(spares.getSpareCount(), 0u);
    spares.endHold();
}

// What the old tree gave beyond what the new one took while held is kept after the last end, at
// least the budget and at most the held budget: the newest within the budget as spares, the rest
// as a reserve that serves the next hold only, so that at rest the store keeps its budget.
TEST_F(CPageSparesTest, TheLastEndKeepsWhatTheOldTreeGaveBeyondTheNewOneForTheNextHold) {
    struct Case {
        int given, taken;  // pages while held
        uint32_t kept;     // pages kept at the last end
        uint32_t reserve;  // of them in the reserve
    };
    const Case cases[] = {
        {5, 1, 4, 2},  // the larger screen left for a smaller one: kept for its return
        {8, 1, 5, 3},  // the held budget took six of the eight
        {3, 2, 1, 0},  // within the budget
        {1, 3, 0, 0},  // the smaller screen left for a larger one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " given, " << c.taken << " taken");
        CPageSpares spares(2 * 4096, 6 * 4096);
        std::vector<unsigned char*> old;
        for (int i = 0; i < c.given; ++i) old.push_back(spares.take(4096));
        spares.hold();
        for (unsigned char* page : old) spares.give(page, 4096);
        std::vector<unsigned char*> fresh;
        for (int i = 0; i < c.taken; ++i) fresh.push_back(spares.take(4096));
        spares.endHold();
        EXPECT_EQ(spares.getBudgetBytes(), 2 * 4096u);
        EXPECT_EQ(spares.getSpareCount(), c.kept);
        EXPECT_EQ(spares.getReserveBytes(), c.reserve * 4096);

        // At rest the spares keep their budget beside the reserve, and takes leave the reserve.
        for (unsigned char* page : fresh) spares.give(page, 4096);
        fresh.clear();
        EXPECT_EQ(spares.getSpareCount(), std::min(c.kept - c.reserve + c.taken, 2u) + c.reserve);
        fresh.reserve(3);
        const uint32_t heap = OSSI::getAllocatedTotal();
        for (int i = 0; i < 3; ++i) fresh.push_back(spares.take(4096));
        EXPECT_EQ(spares.getSpareCount(), c.reserve);
        EXPECT_EQ(OSSI::getAllocatedTotal(), heap + (3 - std::min(c.kept - c.reserve + c.taken, 2u)) * 4096);
        for (unsigned char* page : fresh) spares.give(page, 4096);
        fresh.clear();
        EXPECT_EQ(spares.getSpareCount(), 2 + c.reserve);

        // The return takes the spares and the reserve; its last end sets the reserve again.
        spares.hold();
        for (uint32_t i = 0; i < 2 + c.reserve; ++i) fresh.push_back(spares.take(4096));
        EXPECT_EQ(spares.getSpareCount(), 0u);
        spares.endHold();
        EXPECT_EQ(spares.getReserveBytes(), 0u);
        for (unsigned char* page : fresh) spares.give(page, 4096);
        EXPECT_EQ(spares.getSpareCount(), 2u);
    }
}

// The pages paged pools give up go to the process's spares and make the next new pages, of this
// pool or of another with pages of the same size; the spares stay within their budget.
TEST_F(CPageSparesTest, PagedPoolsShareThePagesTheyGiveUp) {
    CPageSpares& spares = CPageSpares::instance();
    spares.releaseAll();
    MMU::CPagedPool pool(512);  // 8 blocks a page
    std::vector<void*> blocks;
    for (int i = 0; i < 32; ++i) blocks.push_back(pool.allocate());
    for (void* block : blocks) pool.free(block);
    EXPECT_EQ(pool.getPageCount(), 1u);
    EXPECT_EQ(spares.getSpareCount(), 3u);

    MMU::CPagedPool other(1024);  // 4 blocks a page, of the same 4096 bytes
    std::vector<void*> again;
    for (int i = 0; i < 12; ++i) again.push_back(other.allocate());
    EXPECT_EQ(spares.getSpareCount(), 0u);
    const std::set<void*> given(blocks.begin(), blocks.end());
    for (void* block : again) EXPECT_EQ(given.count(block), 1u) << block;
    for (void* block : again) other.free(block);
    EXPECT_EQ(other.getPageCount(), 1u);
    EXPECT_EQ(spares.getSpareCount(), 2u);

    std::vector<void*> many;
    const uint32_t pagesBeyond = CPageSpares::kBudgetBytes / 4096 + 4;
    for (uint32_t i = 0; i < 8 * pagesBeyond; ++i) many.push_back(pool.allocate());
    for (void* block : many) pool.free(block);
    EXPECT_EQ(pool.getPageCount(), 1u);
    EXPECT_EQ(spares.getSpareBytes(), CPageSpares::kBudgetBytes);
    spares.releaseAll();
}

}  // namespace

}  // namespace mmu_tests
