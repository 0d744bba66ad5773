#pragma once
#include "tcsi/cpackagetrace.h"

namespace TTANG1 {

inline constinit TCSI::CPackageTrace trace{"TTANG1", TCSI::TL_WARNING};
inline constinit TCSI::CPackageTrace dynamicTrace{"TTANG1_DynamicThreadTension", TCSI::TL_WARNING};

}  // namespace TTANG1
