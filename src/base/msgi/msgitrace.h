#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace MSGI {

inline TCSI::CPackageTrace trace{"MSGI", TCSI::TL_WARNING};

}  // namespace MSGI
