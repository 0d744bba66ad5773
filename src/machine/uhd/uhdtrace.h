#pragma once
// The trace source of the input pollers and the stepper command runner.
#include "tcsi/cpackagetrace.h"

namespace UHD {

inline TCSI::CPackageTrace trace{"UHD", TCSI::TL_WARNING};

}  // namespace UHD
