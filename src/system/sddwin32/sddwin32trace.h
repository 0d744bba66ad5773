#pragma once
#include "tcsi/cpackagetrace.h"

namespace SDDWin32 {

inline TCSI::CPackageTrace trace{"SDDWin32", TCSI::TL_WARNING};

}  // namespace SDDWin32
