#pragma once
#include "tcsi/cpackagetrace.h"

namespace USC {

inline TCSI::CPackageTrace trace{"USC", TCSI::TL_WARNING};

}  // namespace USC
