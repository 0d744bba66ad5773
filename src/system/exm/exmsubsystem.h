#pragma once
// The package's subsystem manager (exceptions) and its place in the start-up order.
#include "exm/cexmmgr.h"
#include "symi/csubsystementry.h"

namespace EXM {

inline constexpr SYMI::CSubSystemEntry kSubSystem{3, "EXM", SYMI::make<CExmMGR>,
                                                  SYMI::publish<&EXMI::IExmMGR::registerInstance>, nullptr};

}  // namespace EXM
