#pragma once
#include "tcsi/cpackagetrace.h"

namespace SWC {

inline constinit TCSI::CPackageTrace trace{"SWC", TCSI::TL_WARNING};
// Scope timings.
inline constinit TCSI::CPackageTrace timeTrace{"SWC_Time", TCSI::TL_WARNING};

}  // namespace SWC
