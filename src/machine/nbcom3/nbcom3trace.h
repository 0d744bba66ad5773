#pragma once
#include "tcsi/cpackagetrace.h"

namespace NBCOM3 {

inline TCSI::CPackageTrace trace{"NBCOM3", TCSI::TL_WARNING};

}  // namespace NBCOM3
