#pragma once
// The package's subsystem manager (sewing controller) and its place in the start-up order.
#include "swc/csewingcontrollermgr.h"
#include "symi/csubsystementry.h"

namespace SWC {

inline constexpr SYMI::CSubSystemEntry kSubSystem{16, "SWC", SYMI::make<CSewingControllerMGR>,
                                                  SYMI::publish<&SWCI::ISewingControllerMGR::setInstance>, nullptr};

}  // namespace SWC
