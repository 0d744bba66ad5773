// Pools in a program that installs no service table.
#include <gtest/gtest.h>

#include "mmu/cuntypedmempool.h"

namespace mmu_tests {

namespace {

TEST(CUntypedMemPoolDeathTest, TakingABlockNeedsTheServiceTable) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Building the pool needs no service; taking a block does.
    EXPECT_DEATH(
        {
            MMU::CUntypedMemPool pool(2, 8, "evEarly");
            pool.allocate();
        },
        "Assertion failed! \\(ossi.defaultconfig.iosservicemgr:");
}

}  // namespace

}  // namespace mmu_tests
