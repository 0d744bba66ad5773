#pragma once
// The package's subsystem manager (trace control) and its place in the start-up order.
#include "tcs/ctracecontrolmgr.h"
#include "symi/csubsystementry.h"

namespace TCS {

inline constexpr SYMI::CSubSystemEntry kSubSystem{9, "TCS", SYMI::make<CTraceControlMGR>,
                                                  SYMI::publish<&CTraceControlMGR::registerInstance>, nullptr};

}  // namespace TCS
