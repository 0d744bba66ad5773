#pragma once
// The remote script interpreter's trace source "CSI" (threshold Warning).
#include "tcsi/cpackagetrace.h"

namespace CSI {

inline TCSI::CPackageTrace trace{"CSI", TCSI::TL_WARNING};

}  // namespace CSI
