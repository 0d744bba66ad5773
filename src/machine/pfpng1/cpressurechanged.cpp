#include "pfpng1/cpressurechanged.h"

#include <algorithm>
#include <cstdint>

#include "seri/attributes.h"

namespace PFPNG1 {

void CPressureChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PressureMin", pressureMin_);
    SERI::addAttribute(context, "PressureMax", pressureMax_);
}

// Taken in 64 bits and kept within the 32-bit ends: a percent from outside may lie at the end of
// its range.
void CPressureChanged::setPercent(int32_t percent) {
    const int64_t pressure = (int64_t{pressureMax_} - pressureMin_) * percent / 100 + pressureMin_;
    nominalPressure_ = static_cast<int32_t>(std::clamp<int64_t>(pressure, INT32_MIN, INT32_MAX));
}

}  // namespace PFPNG1
