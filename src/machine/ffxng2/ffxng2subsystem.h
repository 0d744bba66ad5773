#pragma once
// The package's subsystem manager (fabric feed X) and its place in the start-up order.
#include "ffxng2/cfabricfeedxmgr.h"
#include "symi/csubsystementry.h"

namespace FFXNG2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{25, "FFX", SYMI::make<CFabricFeedXMGR>,
                                                  SYMI::publish<&FFXI::IFabricFeedXMGR::setInstance>, nullptr};

}  // namespace FFXNG2
