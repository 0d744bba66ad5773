/*
 * Defines the package's trace object, one instance for all including files.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace EMM {

inline TCSI::CPackageTrace trace{"EMM", TCSI::TL_WARNING};

}  // namespace EMM
