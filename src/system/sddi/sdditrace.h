#pragma once
#include "tcsi/cpackagetrace.h"

namespace SDDI {

inline TCSI::CPackageTrace trace{"SDDI", TCSI::TL_WARNING};

}  // namespace SDDI
