/*
 * Compares the inputs bound by the base class; a difference of exactly kTolerance already counts
 * as unequal.
 */
#include "pfe/caequalbcomparsion.h"

#include <cmath>

namespace PFE {

double CAEqualBComparsion::evaluate() {
    const double v0 = getA()->getCachedValue();
    const double v1 = getB()->getCachedValue();
    return std::fabs(v0 - v1) < kTolerance ? 1.0 : 0.0;
}

}  // namespace PFE
