/*
 * Defines the package's trace object, shared across sources because it is inline.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace EBY {

inline TCSI::CPackageTrace trace{"EBY", TCSI::TL_WARNING};

}  // namespace EBY
