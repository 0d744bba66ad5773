#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace USP {

inline TCSI::CPackageTrace trace{"USP", TCSI::TL_WARNING};
// Scope timers of the stitch editors.
inline TCSI::CPackageTrace timeTrace{"USP_Time", TCSI::TL_WARNING};

}  // namespace USP
