#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace THM {

inline TCSI::CPackageTrace trace{"THM", TCSI::TL_WARNING};

}  // namespace THM
