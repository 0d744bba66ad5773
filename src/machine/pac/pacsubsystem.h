#pragma once
// The package's subsystem manager (parameter controller) and its place in the start-up order.
#include "pac/cparametercontrollermgr.h"
#include "symi/csubsystementry.h"

namespace PAC {

inline constexpr SYMI::CSubSystemEntry kSubSystem{7, "PAC", SYMI::make<CParameterControllerMGR>,
                                                  SYMI::publish<&CParameterControllerMGR::setInstance>, nullptr};

}  // namespace PAC
