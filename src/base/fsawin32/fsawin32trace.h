#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace FSAWin32 {

inline TCSI::CPackageTrace trace{"FSAWin32", TCSI::TL_WARNING};

}  // namespace FSAWin32
