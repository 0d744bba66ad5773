#pragma once
// The package's subsystem manager (lower-thread observer) and its place in the start-up order.
#include "ltong1/clowerthreadobservermgr.h"
#include "symi/csubsystementry.h"

namespace LTONG1 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{22, "LTO", SYMI::make<CLowerThreadObserverMGR>,
                                                  SYMI::publish<&LTOI::ILowerThreadObserverMGR::setInstance>, nullptr};

}  // namespace LTONG1
