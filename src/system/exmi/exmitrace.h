#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace EXMI {

inline TCSI::CPackageTrace trace{"EXMI", TCSI::TL_WARNING};

}  // namespace EXMI
