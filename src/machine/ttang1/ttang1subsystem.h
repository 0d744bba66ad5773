#pragma once
// The package's subsystem manager (thread tension) and its place in the start-up order.
#include "ttang1/cthreadingregulationmgr.h"
#include "symi/csubsystementry.h"

namespace TTANG1 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{24, "TTA", SYMI::make<CThreadingRegulationMGR>,
                                                  SYMI::publish<&TTAI::IThreadTensionAdjustmentMGR::setInstance>,
                                                  nullptr};

}  // namespace TTANG1
