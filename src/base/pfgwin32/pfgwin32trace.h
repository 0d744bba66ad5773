#pragma once
// The trace source of the emulator's control window.
#include "tcsi/cpackagetrace.h"

namespace PFGWin32 {

inline TCSI::CPackageTrace trace{"PFGWin32", TCSI::TL_WARNING};

}  // namespace PFGWin32
