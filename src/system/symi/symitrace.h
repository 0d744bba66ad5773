#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace SYMI {

inline constinit TCSI::CPackageTrace trace{"SYMI", TCSI::TL_WARNING};

}  // namespace SYMI
