#pragma once
// The package's subsystem manager (machine controller) and its place in the start-up order.
#include "mac/cmachinecontrollermgr.h"
#include "symi/csubsystementry.h"

namespace MAC {

inline constexpr SYMI::CSubSystemEntry kSubSystem{15, "MAC", SYMI::make<CMachineControllerMGR>,
                                                  SYMI::publish<&MACI::IMachineControllerMGR::setInstance>, nullptr};

}  // namespace MAC
