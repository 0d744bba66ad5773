#pragma once
// The package's trace source "MAC" (threshold Warning).
#include <cstdint>
#include <string>

namespace MAC {

void traceMac(int32_t level, const std::string& text);

}  // namespace MAC
