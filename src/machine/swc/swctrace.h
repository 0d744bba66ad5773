#pragma once
#include "tcsi/cpackagetrace.h"

namespace SWC {

inline constinit TCSI::CPackageTrace trace{"SWC", TCSI::TL_WARNING};

}  // namespace SWC
