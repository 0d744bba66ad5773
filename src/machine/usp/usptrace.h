#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace USP {

inline constinit TCSI::CPackageTrace trace{"USP", TCSI::TL_WARNING};

}  // namespace USP
