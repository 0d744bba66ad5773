#pragma once
#include "tcsi/cpackagetrace.h"

namespace NBCOM3 {

inline constinit TCSI::CPackageTrace trace{"NBCOM3", TCSI::TL_WARNING};

}  // namespace NBCOM3
