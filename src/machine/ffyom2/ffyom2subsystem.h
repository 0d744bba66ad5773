#pragma once
// The package's subsystem manager (fabric feed Y) and its place in the start-up order.
#include "ffyom2/cfabricfeedymgr.h"
#include "symi/csubsystementry.h"

namespace FFYOM2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{26, "FFY", SYMI::make<CFabricFeedYMGR>,
                                                  SYMI::publish<&FFYI::IFabricFeedYMGR::setInstance>, nullptr};

}  // namespace FFYOM2
