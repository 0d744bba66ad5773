#pragma once
// The trace source of the thread watchdog.
#include "tcsi/cpackagetrace.h"

namespace TWD {

inline TCSI::CPackageTrace trace{"TWD", TCSI::TL_WARNING};

}  // namespace TWD
