#pragma once
// The package's subsystem manager (persistence) and its place in the start-up order.
#include "pla/cpersistencemgr.h"
#include "symi/csubsystementry.h"

namespace PLA {

inline constexpr SYMI::CSubSystemEntry kSubSystem{17, "PLA", SYMI::make<CPersistenceMGR>,
                                                  SYMI::publish<&PLAI::IPersistenceMGR::setInstance>, nullptr};

}  // namespace PLA
