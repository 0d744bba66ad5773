#pragma once
// The package's subsystem manager (message recorder) and its place in the start-up order.
#include "mrp/cmessagerecordplayermgr.h"
#include "symi/csubsystementry.h"

namespace MRP {

inline constexpr SYMI::CSubSystemEntry kSubSystem{5, "MRP", SYMI::make<CMessageRecordPlayerMGR>,
                                                  SYMI::publish<&CMessageRecordPlayerMGR::registerInstance>, nullptr};

}  // namespace MRP
