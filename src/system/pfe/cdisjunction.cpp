/*
 * Combines the base class's inputs as a logical OR; negative values count as true.
 */
#include "pfe/cdisjunction.h"

#include <cmath>

namespace PFE {

double CDisjunction::evaluate() {
    const double v0 = getA()->getCachedValue();
    const double v1 = getB()->getCachedValue();
    return (v0 != 0.0 || v1 != 0.0) ? 1.0 : 0.0;
}

}  // namespace PFE
