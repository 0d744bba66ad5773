#pragma once
// The main drive's trace source.
#include "tcsi/cpackagetrace.h"

namespace UMS {

inline constinit TCSI::CPackageTrace trace{"UMS", TCSI::TL_WARNING};

}  // namespace UMS
