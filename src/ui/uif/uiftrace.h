#pragma once
#include "tcsi/cpackagetrace.h"

namespace UIF {

inline constinit TCSI::CPackageTrace trace{"UIF", TCSI::TL_WARNING};

}  // namespace UIF
