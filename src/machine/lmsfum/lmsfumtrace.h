/*
 * Defines one trace object, shared by all sources that include it and set up with the warning
 * level.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace LMSFum {

inline TCSI::CPackageTrace trace{"LMS", TCSI::TL_WARNING};

}  // namespace LMSFum
