#pragma once
#include "tcsi/cpackagetrace.h"

namespace FFYI {

inline constinit TCSI::CPackageTrace trace{"FFYI", TCSI::TL_WARNING};

}  // namespace FFYI
