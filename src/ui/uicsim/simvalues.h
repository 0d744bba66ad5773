#pragma once
// Item values arrive as doubles from the emulator, which any host can set: these turn them into
// the single-precision and pixel values the frame draws, saturating instead of overflowing.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "peg/pegrecords.h"

namespace UICSim {

// Beyond the float range the nearest bound; NaN stays NaN (callers skip non-finite values).
inline float toFloat(double value) {
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

inline int16_t toPixel(double value) { return peg::clampToInt16(value); }

inline int32_t truncated(double value) { return peg::saturateToInt32(value); }

// sin and cos of whole degrees, both scaled by 1024.
inline void sinCosDegrees(int32_t degrees, int32_t& sine, int32_t& cosine) {
    const double radians = static_cast<double>(degrees % 360) * 3.14159265358979323846 / 180.0;
    sine = static_cast<int32_t>(std::lround(std::sin(radians) * 1024.0));
    cosine = static_cast<int32_t>(std::lround(std::cos(radians) * 1024.0));
}

}  // namespace UICSim
