#pragma once
// The package's trace source "MGC" (threshold 4).
#include "tcsi/cpackagetrace.h"

namespace MGC {

inline TCSI::CPackageTrace trace{"MGC", TCSI::TL_INFO};

}  // namespace MGC
