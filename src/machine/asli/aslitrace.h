/*
 * One trace object, shared by all including sources and set to warning level.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace ASLI {

inline TCSI::CPackageTrace trace{"ASLI", TCSI::TL_WARNING};

}  // namespace ASLI
