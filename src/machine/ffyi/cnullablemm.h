#pragma once
// A position in mm that may be unknown.
#include <cstdint>

#include "seri/cnullable.h"

namespace FFYI {

using CNullableMm = SERI::CNullable<double>;

}  // namespace FFYI
