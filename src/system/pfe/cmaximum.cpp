#include "pfe/cmaximum.h"

#include <cmath>

namespace PFE {

double CMaximum::evaluate() {
    const double v0 = getA()->getCachedValue();
    const double v1 = getB()->getCachedValue();
    return v1 < v0 ? v0 : v1;
}

}  // namespace PFE
