#pragma once
// One outline line of a hoop as a half-plane around the hoop's reference
// centre: a position (x, y) relative to it lies on the inner side when
// xFactor * x + yFactor * y <= limit, reckoned wide enough for any place.
#include <cstdint>

namespace HGD {

struct CHoopEdge {
    int32_t limit = 0;
    int32_t xFactor = 0;
    int32_t yFactor = 0;

    bool admits(int64_t x, int64_t y) const { return xFactor * x + yFactor * y <= limit; }
};

}  // namespace HGD
