#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace PARI {

inline TCSI::CPackageTrace trace{"PARI", TCSI::TL_WARNING};

}  // namespace PARI
