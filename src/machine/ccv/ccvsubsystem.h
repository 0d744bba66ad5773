#pragma once
// The package's subsystem manager (condition checks) and its place in the start-up order.
#include "ccv/cccvmgr.h"
#include "symi/csubsystementry.h"

namespace CCV {

inline constexpr SYMI::CSubSystemEntry kSubSystem{12, "CCV", SYMI::make<CCCVMGR>,
                                                  SYMI::publish<&CCVI::ICCVMGR::setInstance>, nullptr};

}  // namespace CCV
