#pragma once
#include "tcsi/cpackagetrace.h"

namespace UIF {

inline TCSI::CPackageTrace trace{"UIF", TCSI::TL_WARNING};

}  // namespace UIF
