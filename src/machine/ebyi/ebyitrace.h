/*
 * Defines the package's trace object, inline so that including files share one.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace EBYI {

inline TCSI::CPackageTrace trace{"EBYI", TCSI::TL_WARNING};

}  // namespace EBYI
