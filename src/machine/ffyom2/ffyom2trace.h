/*
 * Gives the package one shared trace object, starting at warning level.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace FFYOM2 {

inline TCSI::CPackageTrace trace{"FFYOM2", TCSI::TL_WARNING};

}  // namespace FFYOM2
