#pragma once
// The package's trace source "EXM" (threshold 3).
#include "tcsi/cpackagetrace.h"

namespace EXM {

inline TCSI::CPackageTrace trace{"EXM", TCSI::TL_WARNING};

}  // namespace EXM
