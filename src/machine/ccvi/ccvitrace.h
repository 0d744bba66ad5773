#pragma once
// Error records of the package's trace source "CCVI".
#include <string>

namespace CCVI {

void traceCcvi(const std::string& text);

}  // namespace CCVI
