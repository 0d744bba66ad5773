#pragma once
// The emulator's trace source "PFE".
#include "tcsi/cpackagetrace.h"

namespace PFE {

inline TCSI::CPackageTrace pfeTrace{"PFE", TCSI::TL_WARNING};

}  // namespace PFE
