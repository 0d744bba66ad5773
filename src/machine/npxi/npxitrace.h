/*
 * Defines the package's trace object; inline makes all including sources share one instance.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace NPXI {

inline TCSI::CPackageTrace trace{"NPXI", TCSI::TL_WARNING};

}  // namespace NPXI
