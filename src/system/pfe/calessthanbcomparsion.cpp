/*
 * Orders the base class's two inputs strictly, without a tolerance; equal values give 0.
 */
#include "pfe/calessthanbcomparsion.h"

#include <cmath>

namespace PFE {

double CALessThanBComparsion::evaluate() {
    const double v0 = getA()->getCachedValue();
    const double v1 = getB()->getCachedValue();
    return v0 < v1 ? 1.0 : 0.0;
}

}  // namespace PFE
