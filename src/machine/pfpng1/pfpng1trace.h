/*
 * Provides one inline trace object, shared by the sources that include it.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace PFPNG1 {

inline TCSI::CPackageTrace trace{"PFPNG1", TCSI::TL_WARNING};

}  // namespace PFPNG1
