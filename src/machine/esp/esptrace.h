#pragma once
// The trace source of the embroidery stitch processor.
#include "tcsi/cpackagetrace.h"

namespace ESP {

inline TCSI::CPackageTrace trace{"ESP", TCSI::TL_WARNING};

}  // namespace ESP
