#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICSrc {

inline TCSI::CPackageTrace trace{"UICSrc", TCSI::TL_WARNING};

}  // namespace UICSrc
