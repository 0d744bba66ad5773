#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICSrc {

inline constinit TCSI::CPackageTrace trace{"UICSrc", TCSI::TL_WARNING};

}  // namespace UICSrc
