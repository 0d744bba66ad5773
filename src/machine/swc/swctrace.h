/*
 * Trace sources of the package; inline makes every including file share them.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace SWC {

inline TCSI::CPackageTrace trace{"SWC", TCSI::TL_WARNING};
// Scope timings.
inline TCSI::CPackageTrace timeTrace{"SWC_Time", TCSI::TL_WARNING};

}  // namespace SWC
