#pragma once
// The trace source of the serial protocol. It traces its own problems at
// Error level and nothing per datagram (a record about a record would travel
// the same ports and feed itself).
#include "tcsi/cpackagetrace.h"

namespace SPDS {

inline TCSI::CPackageTrace trace{"SPD", TCSI::TL_WARNING};

}  // namespace SPDS
