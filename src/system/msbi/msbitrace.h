#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace MSBI {

inline constinit TCSI::CPackageTrace trace{"MSBI", TCSI::TL_WARNING};

}  // namespace MSBI
