#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace MSB {

inline TCSI::CPackageTrace trace{"MSB", TCSI::TL_WARNING};

}  // namespace MSB
