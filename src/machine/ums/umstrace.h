#pragma once
// The main drive's trace source.
#include "tcsi/cpackagetrace.h"

namespace UMS {

inline constinit TCSI::CPackageTrace trace{"UMS", TCSI::TL_WARNING};
// The hammer observer's own source.
inline constinit TCSI::CPackageTrace hammerTrace{"UMS_CHammerobserver", TCSI::TL_WARNING};

}  // namespace UMS
