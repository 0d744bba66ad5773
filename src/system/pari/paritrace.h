#pragma once
// The package's door to the trace source "PARI" (threshold 3).
#include <cstdint>
#include <string>

namespace PARI {

enum : int32_t { ePariError = 2, ePariWarning = 3, ePariInfo = 4 };

bool isPariTraceEnabled(int32_t level);
void pariTrace(int32_t level, const std::string& text);

}  // namespace PARI
