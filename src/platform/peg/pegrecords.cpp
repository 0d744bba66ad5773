/*
 * Turns a double into an int32_t, catching NaN and out-of-range values first, because casting them
 * is undefined.
 */
#include "peg/pegrecords.h"

#include <cmath>
#include <limits>

namespace peg {

int32_t saturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    // The cast drops the fraction: -2.9 gives -2.
    return static_cast<int32_t>(value);
}

}  // namespace peg
