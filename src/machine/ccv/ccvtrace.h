#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace CCV {

inline TCSI::CPackageTrace trace{"CCV", TCSI::TL_WARNING};

}  // namespace CCV
