/*
 * Defines one trace object that all includers share, being inline.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UUIWin32 {

inline TCSI::CPackageTrace trace{"UUIWin32", TCSI::TL_WARNING};

}  // namespace UUIWin32
