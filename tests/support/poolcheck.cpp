/*
 * Filters the registry's lines of pools with blocks in use by the pool name they start with.
 */
#include "support/poolcheck.h"

#include "mmu/poolregistry.h"

namespace testsupport {

std::vector<std::string> poolsOtherThanParameters() {
    std::vector<std::string> lines;
    for (const std::string& line : MMU::listPoolsWithBlocksInUse()) {
        // The colon ends the name, so a line starting "CParameterSet:" would stay listed.
        if (line.rfind("CVariant:", 0) == 0 || line.rfind("CParameter:", 0) == 0 ||
            line.rfind("CParameterAdditionalData:", 0) == 0)
            continue;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testsupport
