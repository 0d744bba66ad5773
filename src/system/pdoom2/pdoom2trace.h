#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace PDOOM2 {

inline TCSI::CPackageTrace trace{"PDOOM2", TCSI::TL_FATAL_ERROR};

}  // namespace PDOOM2
