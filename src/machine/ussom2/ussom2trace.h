#pragma once
// The upper shaft security's trace source.
#include "tcsi/cpackagetrace.h"

namespace USSOM2 {

inline TCSI::CPackageTrace trace{"USS", TCSI::TL_WARNING};

}  // namespace USSOM2
