#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace MSBI {

inline TCSI::CPackageTrace trace{"MSBI", TCSI::TL_WARNING};

}  // namespace MSBI
