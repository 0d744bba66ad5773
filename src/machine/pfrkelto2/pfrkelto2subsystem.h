#pragma once
// The package's subsystem manager (presser-foot recognition) and its place in the start-up order.
#include "pfrkelto2/cpfrecognitionmgr.h"
#include "symi/csubsystementry.h"

namespace PFRKelto2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{34, "PFRKelto2", SYMI::make<CPFRecognitionMGR>,
                                                  SYMI::publish<&CPFRecognitionMGR::setInstance>, nullptr};

}  // namespace PFRKelto2
