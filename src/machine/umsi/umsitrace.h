#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace UMSI {

inline TCSI::CPackageTrace trace{"UMSI", TCSI::TL_WARNING};

}  // namespace UMSI
