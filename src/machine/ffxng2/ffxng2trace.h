/*
 * Defines one trace object for the package, shared by every source that includes it and
 * constructed with TL_WARNING.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace FFXNG2 {

inline TCSI::CPackageTrace trace{"FFXNG2", TCSI::TL_WARNING};

}  // namespace FFXNG2
