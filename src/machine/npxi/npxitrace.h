#pragma once
#include "tcsi/cpackagetrace.h"

namespace NPXI {

inline constinit TCSI::CPackageTrace trace{"NPXI", TCSI::TL_WARNING};

}  // namespace NPXI
