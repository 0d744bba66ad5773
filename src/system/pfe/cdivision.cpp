/*
 * Divides one named input by the other; 1 / 0 gives infinity and 0 / 0 gives NaN.
 */
#include "pfe/cdivision.h"

#include <cmath>

namespace PFE {

void CDivision::bindInputs() {
    input0_ = bindInput("Dividend");
    input1_ = bindInput("Divisor");
}

double CDivision::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    return v0 / v1;
}

}  // namespace PFE
