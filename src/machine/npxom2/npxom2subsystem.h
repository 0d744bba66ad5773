#pragma once
// The package's subsystem manager (needle position X) and its place in the start-up order.
#include "npxom2/cneedlepositionxmgr.h"
#include "symi/csubsystementry.h"

namespace NPXOM2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{28, "NPX", SYMI::make<CNeedlePositionXMGR>,
                                                  SYMI::publish<&NPXI::INeedlePositionXMGR::setInstance>, nullptr};

}  // namespace NPXOM2
