#pragma once
// The pools and counts need the service table installed; their death tests
// run in a fresh process.
#include <gtest/gtest.h>

#include "support/servicetable.h"

namespace mmu_tests {

class ServicesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace mmu_tests
