/*
 * Two trace sources created at warning level, one for dynamic thread tension.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace TTANG1 {

inline TCSI::CPackageTrace trace{"TTANG1", TCSI::TL_WARNING};
inline TCSI::CPackageTrace dynamicTrace{"TTANG1_DynamicThreadTension", TCSI::TL_WARNING};

}  // namespace TTANG1
