/*
 * Looks up two inputs by name and adds their cached values; evaluate dereferences both pointers,
 * so bindInputs must run first.
 */
#include "pfe/caddition.h"

#include <cmath>

namespace PFE {

void CAddition::bindInputs() {
    input0_ = bindInput("SummandA");
    input1_ = bindInput("SummandB");
}

double CAddition::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    return v0 + v1;
}

}  // namespace PFE
