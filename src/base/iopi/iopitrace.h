#pragma once
// The trace source of the IO point package.
#include "tcsi/cpackagetrace.h"

namespace IOPI {

inline TCSI::CPackageTrace trace{"IOPI", TCSI::TL_WARNING};

}  // namespace IOPI
