#pragma once
// The package's trace source; also the category of its observables.
#include "tcsi/cpackagetrace.h"

namespace USSI {

inline TCSI::CPackageTrace trace{"USSI", TCSI::TL_WARNING};

}  // namespace USSI
