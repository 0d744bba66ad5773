#pragma once
#include "tcsi/cpackagetrace.h"

namespace TTAI {

inline TCSI::CPackageTrace trace{"TTAI", TCSI::TL_WARNING};

}  // namespace TTAI
