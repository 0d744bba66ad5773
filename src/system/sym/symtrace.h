#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace SYM {

inline constinit TCSI::CPackageTrace trace{"SYM", TCSI::TL_WARNING};

}  // namespace SYM
