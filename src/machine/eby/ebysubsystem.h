#pragma once
// The package's subsystem manager (embroidery) and its place in the start-up order.
#include "eby/cembroiderymgr.h"
#include "symi/csubsystementry.h"

namespace EBY {

inline constexpr SYMI::CSubSystemEntry kSubSystem{13, "EBY", SYMI::make<CEmbroideryMGR>,
                                                  SYMI::publish<&EBYI::IEmbroideryMGR::setInstance>, nullptr};

}  // namespace EBY
