#pragma once
// The package's subsystem manager (message controller) and its place in the start-up order.
#include "mgc/cmessagecontrollermgr.h"
#include "symi/csubsystementry.h"

namespace MGC {

inline constexpr SYMI::CSubSystemEntry kSubSystem{4, "MGC", SYMI::make<CMessageControllerMGR>,
                                                  SYMI::publish<&CMessageControllerMGR::registerInstance>, nullptr};

}  // namespace MGC
