/*
 * Divides one cached input by another as floating-point numbers, so a count of 512 over 2048 gives
 * 0.25.
 */
#include "pfe/cdigitaltofloatingconversion.h"

#include <cmath>

namespace PFE {

void CDigitalToFloatingConversion::bindInputs() {
    input0_ = bindInput("DigitalValue");
    input1_ = bindInput("Denominator");
}

double CDigitalToFloatingConversion::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    return v0 / v1;
}

}  // namespace PFE
