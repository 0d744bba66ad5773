#pragma once
// The main drive's trace source.
#include "tcsi/cpackagetrace.h"

namespace UMS {

inline TCSI::CPackageTrace trace{"UMS", TCSI::TL_WARNING};
// The hammer observer's own source.
inline TCSI::CPackageTrace hammerTrace{"UMS_CHammerobserver", TCSI::TL_WARNING};

}  // namespace UMS
