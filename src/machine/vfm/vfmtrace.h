#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace VFM {

inline TCSI::CPackageTrace trace{"VFM", TCSI::TL_WARNING};

}  // namespace VFM
