#pragma once
// The package's subsystem manager (main drive) and its place in the start-up order.
#include "ums/cuppermainshaftmgr.h"
#include "symi/csubsystementry.h"

namespace UMS {

inline constexpr SYMI::CSubSystemEntry kSubSystem{20, "UMS", SYMI::make<CUpperMainShaftMGR>,
                                                  SYMI::publish<&CUpperMainShaftMGR::registerInstance>, nullptr};

}  // namespace UMS
