#pragma once
// The package's subsystem manager (manual increment encoders) and its place in the start-up order.
#include "mies/cmanualincrementencodermgr.h"
#include "symi/csubsystementry.h"

namespace MIES {

inline constexpr SYMI::CSubSystemEntry kSubSystem{33, "MIE", SYMI::make<CManualIncrementEncoderMGR>,
                                                  SYMI::publish<&MIEI::IManualIncrementEncoderMGR::registerInstance>,
                                                  nullptr};

}  // namespace MIES
