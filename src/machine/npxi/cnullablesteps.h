#pragma once
// A step position that may be unknown.
#include <cstdint>

#include "seri/cnullable.h"

namespace NPXI {

using CNullableSteps = SERI::CNullable<int32_t>;

}  // namespace NPXI
