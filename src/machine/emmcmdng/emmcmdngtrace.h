#pragma once
#include "tcsi/cpackagetrace.h"

namespace EMMCmdNG {

inline TCSI::CPackageTrace trace{"EMMCmdNG", TCSI::TL_WARNING};

}  // namespace EMMCmdNG
