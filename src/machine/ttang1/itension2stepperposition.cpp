#include "ttang1/itension2stepperposition.h"

#include <cmath>
#include <limits>

namespace TTANG1 {

// A tension from outside may lie far beyond a curve's points: the steps stop at the ends of
// their type instead of overflowing it.
int32_t ITension2StepperPosition::round(double value) {
    const double v = std::trunc(value + 0.5);
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

}  // namespace TTANG1
