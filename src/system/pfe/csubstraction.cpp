#include "pfe/csubstraction.h"

#include <cmath>

namespace PFE {

void CSubstraction::bindInputs() {
    input0_ = bindInput("Minuend");
    input1_ = bindInput("Subtrahend");
}

double CSubstraction::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    return v0 - v1;
}

}  // namespace PFE
