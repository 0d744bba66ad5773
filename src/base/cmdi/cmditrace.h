#pragma once
// The script engine's trace source; a session may name another one for its commands.
#include "tcsi/cpackagetrace.h"

namespace CMDI {

inline TCSI::CPackageTrace trace{"CMDI", TCSI::TL_ERROR};

}  // namespace CMDI
