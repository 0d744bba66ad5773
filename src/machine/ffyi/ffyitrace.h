/*
 * Gives the package one shared trace object, starting at warning level.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace FFYI {

inline TCSI::CPackageTrace trace{"FFYI", TCSI::TL_WARNING};

}  // namespace FFYI
