#pragma once
#include "tcsi/cpackagetrace.h"

namespace TTAI {

inline constinit TCSI::CPackageTrace trace{"TTAI", TCSI::TL_WARNING};

}  // namespace TTAI
