#pragma once
#include "tcsi/cpackagetrace.h"

namespace ASL {

inline constinit TCSI::CPackageTrace trace{"ASL", TCSI::TL_WARNING};

}  // namespace ASL
