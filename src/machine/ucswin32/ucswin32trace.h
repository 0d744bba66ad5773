#pragma once
// The trace source of the TCP host channel.
#include "tcsi/cpackagetrace.h"

namespace UCSWin32 {

inline constinit TCSI::CPackageTrace trace{"UCS", TCSI::TL_WARNING};

}  // namespace UCSWin32
