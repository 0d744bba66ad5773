#pragma once
#include "tcsi/cpackagetrace.h"

namespace USC {

inline constinit TCSI::CPackageTrace trace{"USC", TCSI::TL_WARNING};

}  // namespace USC
