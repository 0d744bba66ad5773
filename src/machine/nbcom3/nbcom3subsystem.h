#pragma once
// The package's subsystem manager (needle-bar clutch) and its place in the start-up order.
#include "nbcom3/cneedlebarclutchmgr.h"
#include "symi/csubsystementry.h"

namespace NBCOM3 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{31, "NBC", SYMI::make<CNeedleBarClutchMGR>,
                                                  SYMI::publish<&NBCI::INeedleBarClutchMGR::setInstance>, nullptr};

}  // namespace NBCOM3
