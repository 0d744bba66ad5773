#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace SYMI {

inline TCSI::CPackageTrace trace{"SYMI", TCSI::TL_WARNING};

}  // namespace SYMI
