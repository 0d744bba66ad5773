#pragma once
// Item values arrive as doubles from the emulator, which any host can set: these turn them into
// the single-precision and pixel values the frame draws, saturating instead of overflowing.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "peg/pegrecords.h"
#include "uicutil/sincosdegrees.h"

namespace UICSim {

// Beyond the float range the nearest bound; NaN stays NaN (callers skip non-finite values).
inline float toFloat(double value) {
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

inline int16_t toPixel(double value) { return peg::clampToInt16(value); }

inline int32_t truncated(double value) { return peg::saturateToInt32(value); }

// sin and cos of whole degrees, both scaled by 1024 (the toolbox's table).
inline void sinCosDegrees(int32_t degrees, int32_t& sine, int32_t& cosine) {
    int16_t s = 0;
    int16_t c = 0;
    UICUtil::sinCosDegrees(static_cast<int16_t>(degrees % 360), &s, &c);
    sine = s;
    cosine = c;
}

}  // namespace UICSim
