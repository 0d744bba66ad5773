#include "pfe/cnegation.h"

#include <cmath>

namespace PFE {

void CNegation::bindInputs() { input0_ = bindInput("Input"); }

double CNegation::evaluate() {
    const double v0 = input0_->getCachedValue();
    return v0 == 0.0 ? 1.0 : 0.0;
}

}  // namespace PFE
