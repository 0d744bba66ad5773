#pragma once
#include "tcsi/cpackagetrace.h"

namespace LMSFum {

inline constinit TCSI::CPackageTrace trace{"LMS", TCSI::TL_WARNING};

}  // namespace LMSFum
