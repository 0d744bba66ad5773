#pragma once
// A fixed-point number: a signed 32-bit count of 1/2048 units.
#include <cstdint>

namespace SERI {

struct CFixedPointValue {
    int32_t raw = 0;
};

}  // namespace SERI
