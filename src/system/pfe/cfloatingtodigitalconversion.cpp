/*
 * Converts a fraction of a turn into a count within one turn.
 */
#include "pfe/cfloatingtodigitalconversion.h"

#include <cmath>

namespace PFE {

void CFloatingToDigitalConversion::bindInputs() {
    input0_ = bindInput("FloatingValue");
    input1_ = bindInput("Denominator");
}

double CFloatingToDigitalConversion::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    // 1.25 with 1000 gives 1250, then 250; a zero denominator gives NaN.
    return std::fmod(std::floor(v1 * v0), v1);
}

}  // namespace PFE
