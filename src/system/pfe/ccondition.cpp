/*
 * Selects between two inputs by a third; all three are read whichever is chosen. The test against
 * 0 is exact, so even 1e-14 selects TrueValue.
 */
#include "pfe/ccondition.h"

#include <cmath>

namespace PFE {

void CCondition::bindInputs() {
    input0_ = bindInput("Condition");
    input1_ = bindInput("TrueValue");
    input2_ = bindInput("FalseValue");
}

double CCondition::evaluate() {
    const double v0 = input0_->getCachedValue();
    const double v1 = input1_->getCachedValue();
    const double v2 = input2_->getCachedValue();
    return v0 == 0.0 ? v2 : v1;
}

}  // namespace PFE
