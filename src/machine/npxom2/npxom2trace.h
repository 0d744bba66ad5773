#pragma once
#include "tcsi/cpackagetrace.h"

namespace NPXOM2 {

inline TCSI::CPackageTrace trace{"NPXOM2", TCSI::TL_WARNING};

}  // namespace NPXOM2
