/*
 * Defines one trace object, shared by the files that include it.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace FFXI {

inline TCSI::CPackageTrace trace{"FFXI", TCSI::TL_WARNING};

}  // namespace FFXI
