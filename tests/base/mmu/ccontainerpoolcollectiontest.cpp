/*
 * Checks that a container node request goes to the list, set or map pool by its size alone, and
 * that an oversized request is refused. The fixture creates the pools for each test and records
 * the pool notifications, and used() turns the pool statistics into the number of nodes taken.
 */
#include "mmu/ccontainerpoolcollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mmu/cuntypedmempool.h"
#include "services.h"

namespace mmu_tests {

namespace {

using MMU::CContainerPoolCollection;
using MMU::CPoolStatistics;
using MMU::CUntypedMemPool;

// Global because the callback is a plain function pointer and carries no context of its own.
std::vector<std::string> gNotices;
void record(const char* text, int32_t) { gNotices.emplace_back(text); }

class CContainerPoolCollectionTest : public ServicesTest {
protected:
    void SetUp() override {
        gNotices.clear();
        CContainerPoolCollection::create();
        CUntypedMemPool::setPoolEmptyCallback(&record);
    }
    // The callback is removed first, so destroying the pools cannot add notices.
    void TearDown() override {
        CUntypedMemPool::setPoolEmptyCallback(nullptr);
        CContainerPoolCollection::destroy();
    }
    static std::vector<int32_t> used() {
        CPoolStatistics list, set, map;
        CContainerPoolCollection::getStatistics(list, set, map);
        return {list.capacity - list.freeCount, set.capacity - set.freeCount, map.capacity - map.freeCount};
    }
};

TEST_F(CContainerPoolCollectionTest, RequestsGoToThePoolTheirSizeSelects) {
    struct Case {
        std::size_t size;
        std::vector<int32_t> used;
    };
    // The upper limits are inclusive: 12 bytes still fit the list pool, 20 the set pool and 28 the
    // map pool. Size 0 also takes a list node.
    const Case cases[] = {
        {0, {1, 0, 0}}, {12, {1, 0, 0}}, {13, {0, 1, 0}}, {20, {0, 1, 0}}, {21, {0, 0, 1}}, {28, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        void* node = CContainerPoolCollection::allocate(c.size);
        ASSERT_NE(node, nullptr) << c.size;
        EXPECT_EQ(used(), c.used) << c.size;
        // free() must get the size used for allocate(), since the size selects the pool.
        CContainerPoolCollection::free(node, c.size);
        EXPECT_EQ(used(), (std::vector<int32_t>{0, 0, 0})) << c.size;
    }
    CPoolStatistics list, set, map;
    CContainerPoolCollection::getStatistics(list, set, map);
    EXPECT_EQ(list.capacity, 1000);
    EXPECT_EQ(set.capacity, 1000);
    EXPECT_EQ(map.capacity, 1000);
    EXPECT_TRUE(gNotices.empty());
}

TEST_F(CContainerPoolCollectionTest, OversizedRequestIsRefusedAfterTheNotification) {
    // One byte above the largest node size.
    EXPECT_EQ(CContainerPoolCollection::allocate(29), nullptr);
    ASSERT_EQ(gNotices.size(), 1u);
    EXPECT_EQ(gNotices[0], "CContainerPoolCollection::allocate - invalid size requested");
    EXPECT_EQ(used(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(CContainerPoolCollectionTest, NodesAreAlignedForPointers) {
    void* a = CContainerPoolCollection::allocate(12);
    void* b = CContainerPoolCollection::allocate(12);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(void*), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(void*), 0u);
    CContainerPoolCollection::free(a, 12);
    CContainerPoolCollection::free(b, 12);
}

}  // namespace

}  // namespace mmu_tests
