#include "pfe/csinus.h"

#include <cmath>

namespace PFE {

namespace {
// 2 pi, computed once as 4 x arccos(0).
const double kTwoPi = 4.0 * std::acos(0.0);
}  // namespace

void CSinus::bindInputs() { input0_ = bindInput("Input"); }

double CSinus::evaluate() {
    const double v0 = input0_->getCachedValue();
    return std::sin(kTwoPi * v0) / 2.0;
}

}  // namespace PFE
