#pragma once
// The package's trace source "TCS" (threshold 3).
#include "tcsi/cpackagetrace.h"

namespace TCS {

inline TCSI::CPackageTrace trace{"TCS", TCSI::TL_WARNING};

}  // namespace TCS
