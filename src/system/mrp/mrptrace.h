#pragma once
// The package's trace source "MRP" (threshold 3).
#include "tcsi/cpackagetrace.h"

namespace MRP {

inline TCSI::CPackageTrace trace{"MRP", TCSI::TL_WARNING};

}  // namespace MRP
