#pragma once
#include "tcsi/cpackagetrace.h"

namespace PCS {

inline constinit TCSI::CPackageTrace trace{"PCS", TCSI::TL_WARNING};

}  // namespace PCS
