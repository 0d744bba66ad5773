#pragma once
// Conversions of script values that never invoke undefined behaviour.
#include <cmath>
#include <cstdint>

namespace CMDI {

// Truncated toward zero, saturated to the 32-bit range; not-a-number gives 0.
inline int32_t toInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Truncated toward zero, saturated to the 64-bit range; not-a-number gives 0.
inline int64_t toInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return INT64_MAX;
    if (value <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(value);
}

}  // namespace CMDI
