/*
 * Decides from two environment variables whether the running entry uses a support part.
 */
#include "support/testentry.h"

#include <cstdlib>
#include <string>

namespace testsupport {

bool entryUses(const char* name) {
    const char* list = std::getenv("TQX_TEST_SOURCES");
    if (list == nullptr || *list == '\0') return true;
    const char* uses = std::getenv("TQX_TEST_SUPPORT");
    if (uses == nullptr) return false;
    // Commas on both sides make only whole names match.
    const std::string all = std::string(",") + uses + ",";
    return all.find(std::string(",") + name + ",") != std::string::npos;
}

}  // namespace testsupport
