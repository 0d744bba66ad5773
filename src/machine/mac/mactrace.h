#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace MAC {

inline TCSI::CPackageTrace trace{"MAC", TCSI::TL_WARNING};

}  // namespace MAC
