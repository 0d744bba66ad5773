#pragma once
#include "tcsi/cpackagetrace.h"

namespace HSCI {

inline constinit TCSI::CPackageTrace trace{"HSCI", TCSI::TL_WARNING};

}  // namespace HSCI
