#pragma once
// Pool checks for the framework harness's teardown (FrameworkHarness::setPoolCheck).
#include <string>
#include <vector>

namespace testsupport {

// Pools with blocks in use, leaving out the parameters' pools: the last
// published parameters stay held by the process-wide tables.
std::vector<std::string> poolsOtherThanParameters();

}  // namespace testsupport
