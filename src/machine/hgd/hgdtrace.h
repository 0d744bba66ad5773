#pragma once
#include "tcsi/cpackagetrace.h"

namespace HGD {

inline constinit TCSI::CPackageTrace trace{"HGD", TCSI::TL_WARNING};

}  // namespace HGD
