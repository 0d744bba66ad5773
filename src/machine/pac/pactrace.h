#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace PAC {

inline TCSI::CPackageTrace trace{"PAC", TCSI::TL_INFO};

}  // namespace PAC
