#pragma once
// The package's subsystem manager (manual speed sensor) and its place in the start-up order.
#include "mssom2/cmanualspeedsensormgr.h"
#include "symi/csubsystementry.h"

namespace MSSOM2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{27, "MSS", SYMI::make<CManualSpeedSensorMGR>,
                                                  SYMI::publish<&CManualSpeedSensorMGR::setInstance>, nullptr};

}  // namespace MSSOM2
