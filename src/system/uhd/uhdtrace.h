#pragma once
// The trace source of the input pollers.
#include "tcsi/cpackagetrace.h"

namespace UHD {

inline constinit TCSI::CPackageTrace trace{"UHD", TCSI::TL_WARNING};

}  // namespace UHD
