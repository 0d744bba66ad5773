#pragma once
// The trace source of the TCP host channel.
#include "tcsi/cpackagetrace.h"

namespace UCSWin32 {

inline TCSI::CPackageTrace trace{"UCSWin32", TCSI::TL_WARNING};

}  // namespace UCSWin32
