#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace SYM {

inline TCSI::CPackageTrace trace{"SYM", TCSI::TL_WARNING};

}  // namespace SYM
