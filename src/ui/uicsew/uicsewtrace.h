#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICSew {

inline constinit TCSI::CPackageTrace trace{"UICSew", TCSI::TL_WARNING};

}  // namespace UICSew
