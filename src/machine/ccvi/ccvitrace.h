#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace CCVI {

inline TCSI::CPackageTrace trace{"CCVI", TCSI::TL_WARNING};

}  // namespace CCVI
