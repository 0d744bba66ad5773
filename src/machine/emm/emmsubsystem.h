#pragma once
// The package's subsystem manager (embroidery module) and its place in the start-up order.
#include "emm/cebymodulemgr.h"
#include "symi/csubsystementry.h"

namespace EMM {

inline constexpr SYMI::CSubSystemEntry kSubSystem{19, "EMM", SYMI::make<CEbyModuleMGR>,
                                                  SYMI::publish<&CEbyModuleMGR::setInstance>, nullptr};

}  // namespace EMM
