/*
 * Provides one trace object shared by all sources of the package.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace LTONG1 {

inline TCSI::CPackageTrace trace{"LTONG1", TCSI::TL_WARNING};

}  // namespace LTONG1
