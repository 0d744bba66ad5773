#pragma once
// The trace source of the data exchange with the host PC.
#include "tcsi/cpackagetrace.h"

namespace ADX {

inline TCSI::CPackageTrace trace{"ADX", TCSI::TL_WARNING};

}  // namespace ADX
