#pragma once
// The package's subsystem manager (length measurement) and its place in the start-up order.
#include "lmsfum/clengthmeasurementsystemmgr.h"
#include "symi/csubsystementry.h"

namespace LMSFum {

inline constexpr SYMI::CSubSystemEntry kSubSystem{21, "LMS", SYMI::make<CLengthMeasurementSystemMGR>,
                                                  SYMI::publish<&LMSI::ILengthMeasurementSystemMGR::setInstance>,
                                                  nullptr};

}  // namespace LMSFum
