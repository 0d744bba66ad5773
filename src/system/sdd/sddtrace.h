#pragma once
#include "tcsi/cpackagetrace.h"

namespace SDD {

inline TCSI::CPackageTrace trace{"SDD", TCSI::TL_WARNING};

}  // namespace SDD
