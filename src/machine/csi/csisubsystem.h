#pragma once
// The package's subsystem manager (remote script interpreter) and its place in the start-up order.
#include "csi/ccommandscriptinterpretermgr.h"
#include "symi/csubsystementry.h"

namespace CSI {

inline constexpr SYMI::CSubSystemEntry kSubSystem{2, "CSI", SYMI::make<CCommandScriptInterpreterMGR>,
                                                  SYMI::publish<&CCommandScriptInterpreterMGR::setInstance>, nullptr};

}  // namespace CSI
