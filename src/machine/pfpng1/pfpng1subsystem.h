#pragma once
// The package's subsystem manager (presser-foot pressure) and its place in the start-up order.
#include "pfpng1/cpresserfootpressuremgr.h"
#include "symi/csubsystementry.h"

namespace PFPNG1 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{23, "PFP", SYMI::make<CPresserFootPressureMGR>,
                                                  SYMI::publish<&PFPI::IPresserFootPressureMGR::setInstance>, nullptr};

}  // namespace PFPNG1
