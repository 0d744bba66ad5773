#pragma once
#include "tcsi/cpackagetrace.h"

namespace HSCI {

inline TCSI::CPackageTrace trace{"HSCI", TCSI::TL_WARNING};

}  // namespace HSCI
