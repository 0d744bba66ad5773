/*
 * An inline variable, so all sources that include this header share one trace object.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace EMMCmd {

inline TCSI::CPackageTrace trace{"EMMCmd", TCSI::TL_WARNING};

}  // namespace EMMCmd
