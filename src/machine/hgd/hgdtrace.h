#pragma once
#include "tcsi/cpackagetrace.h"

namespace HGD {

inline TCSI::CPackageTrace trace{"HGD", TCSI::TL_WARNING};

}  // namespace HGD
