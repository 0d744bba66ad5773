#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace PLA {

inline TCSI::CPackageTrace trace{"PLA", TCSI::TL_WARNING};

}  // namespace PLA
