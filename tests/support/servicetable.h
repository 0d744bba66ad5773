#pragma once
// The operating-system service table (counting, thread names, time) for every
// case of a test program: `const auto* const kServiceTable = testsupport::addServiceTable();`
#include <gtest/gtest.h>

namespace testsupport {

::testing::Environment* addServiceTable();

}  // namespace testsupport
