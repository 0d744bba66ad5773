#include "peg/pegrecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace peg {

int32_t saturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int16_t clampToInt16(int64_t value) {
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

PegRectangle PegRectangle::intersect(const PegRectangle& r) const {
    if (!overlaps(r)) return {};
    return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
}

PegRectangle PegRectangle::unite(const PegRectangle& r) const {
    if (r.isEmpty()) return *this;
    if (isEmpty()) return r;
    return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
}

}  // namespace peg
