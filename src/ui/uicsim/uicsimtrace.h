/*
 * Defines the package's trace object, inline so that every source including it shares one.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICSim {

inline TCSI::CPackageTrace trace{"UICSim", TCSI::TL_WARNING};

}  // namespace UICSim
