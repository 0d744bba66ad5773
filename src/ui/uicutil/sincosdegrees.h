#pragma once
// Sine and cosine of a whole-degree angle, scaled by 1024, from a quarter-wave table.
#include <cstdint>

namespace UICUtil {

// Writes only through the pointers that are not null.
void sinCosDegrees(int16_t angle, int16_t* sine, int16_t* cosine);

}  // namespace UICUtil
