#pragma once
// The package's subsystem manager (emulator listeners) and its place in the start-up order.
#include "pfe/clistenermgr.h"
#include "symi/csubsystementry.h"

namespace PFE {

inline constexpr SYMI::CSubSystemEntry kSubSystem{8, "PFE", SYMI::make<CListenerMGR>,
                                                  SYMI::publish<&CListenerMGR::setInstance>, nullptr};

}  // namespace PFE
