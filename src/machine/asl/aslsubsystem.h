#pragma once
// The package's subsystem manager (stitch regulator) and its place in the start-up order.
#include "asl/cautomaticstitchlengthmgr.h"
#include "symi/csubsystementry.h"

namespace ASL {

inline constexpr SYMI::CSubSystemEntry kSubSystem{18, "ASL", SYMI::make<CAutomaticStitchLengthMGR>,
                                                  SYMI::publish<&CAutomaticStitchLengthMGR::setInstance>, nullptr};

}  // namespace ASL
