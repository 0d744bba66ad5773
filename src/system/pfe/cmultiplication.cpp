#include "pfe/cmultiplication.h"

#include <cmath>

namespace PFE {

void CMultiplication::bindInputs() {
    input0_ = bindInput("FactorA");
    input1_ = bindInput("FactorB");
}

double CMultiplication::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    return v0 * v1;
}

}  // namespace PFE
