#pragma once
// A step position that may be unknown.
#include <cstdint>

#include "seri/cnullable.h"

namespace TTAI {

using CNullableSteps = SERI::CNullable<int32_t>;

}  // namespace TTAI
