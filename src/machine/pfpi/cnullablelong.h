#pragma once
// A long that may be absent.
#include <cstdint>

#include "seri/cnullable.h"

namespace PFPI {

using CNullableLong = SERI::CNullable<int32_t>;

}  // namespace PFPI
