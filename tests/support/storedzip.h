#pragma once
// A ZIP archive of stored (uncompressed) members, as bytes for a test file.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace testsupport
