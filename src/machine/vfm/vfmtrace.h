#pragma once
// The package's trace source "VFM" (threshold Warning).
#include <cstdint>
#include <string>

namespace VFM {

void traceVfm(int32_t level, const std::string& text);

}  // namespace VFM
