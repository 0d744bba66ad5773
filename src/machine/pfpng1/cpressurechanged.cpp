#include "pfpng1/cpressurechanged.h"

#include "seri/attributes.h"

namespace PFPNG1 {

void CPressureChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PressureMin", pressureMin_);
    SERI::addAttribute(context, "PressureMax", pressureMax_);
}

void CPressureChanged::setPercent(int32_t percent) {
    nominalPressure_ = (pressureMax_ - pressureMin_) * percent / 100 + pressureMin_;
}

}  // namespace PFPNG1
