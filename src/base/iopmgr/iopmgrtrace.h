#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace IOPMgr {

inline TCSI::CPackageTrace trace{"IOPMgr", TCSI::TL_WARNING};

}  // namespace IOPMgr
