#pragma once
// The link's trace source, and the one of the scripts the add-on device runs.
#include "tcsi/cpackagetrace.h"

namespace KWL {

inline TCSI::CPackageTrace trace{"KWL", TCSI::TL_WARNING};
inline TCSI::CPackageTrace scriptTrace{"KWL_SP", TCSI::TL_WARNING};

}  // namespace KWL
