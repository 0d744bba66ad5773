#pragma once
// The package's trace source "THM".
#include <cstdint>
#include <string>

namespace THM {

void traceText(int32_t level, const std::string& text);

}  // namespace THM
