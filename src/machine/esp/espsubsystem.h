#pragma once
// The package's subsystem manager (embroidery stitch processor) and its place in the start-up order.
#include "esp/cembroiderystitchprocessormgr.h"
#include "symi/csubsystementry.h"

namespace ESP {

inline constexpr SYMI::CSubSystemEntry kSubSystem{14, "ESP", SYMI::make<CEmbroideryStitchProcessorMGR>,
                                                  SYMI::publish<&ESPI::IEmbroideryStitchProcessorMGR::setInstance>,
                                                  nullptr};

}  // namespace ESP
