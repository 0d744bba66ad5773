#pragma once
#include "tcsi/cpackagetrace.h"

namespace ASLI {

inline constinit TCSI::CPackageTrace trace{"ASLI", TCSI::TL_WARNING};

}  // namespace ASLI
