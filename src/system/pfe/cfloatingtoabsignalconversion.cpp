/*
 * Reduces a fraction of a turn to one of four signal states.
 */
#include "pfe/cfloatingtoabsignalconversion.h"

#include <cmath>

namespace PFE {

void CFloatingToABSignalConversion::bindInputs() {
    input0_ = bindInput("FloatingValue");
    input1_ = bindInput("Denominator");
}

double CFloatingToABSignalConversion::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    // For 0.25 and 1000, the count 250 gives state 2.
    return std::fmod(std::fmod(std::floor(v1 * v0), v1), 4.0);
}

}  // namespace PFE
