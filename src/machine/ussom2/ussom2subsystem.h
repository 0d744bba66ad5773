#pragma once
// The package's subsystem manager (upper shaft security) and its place in the start-up order.
#include "ussom2/cuppershaftsecuritymgr.h"
#include "symi/csubsystementry.h"

namespace USSOM2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{30, "USS", SYMI::make<CUpperShaftSecurityMGR>,
                                                  SYMI::publish<&CUpperShaftSecurityMGR::setInstance>, nullptr};

}  // namespace USSOM2
