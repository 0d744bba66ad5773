/*
 * Defines one warning-level trace object shared by all its includers.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICSew {

inline TCSI::CPackageTrace trace{"UICSew", TCSI::TL_WARNING};

}  // namespace UICSew
