#pragma once
// The package's subsystem manager (key input control) and its place in the start-up order.
#include "kics/ckeyinputcontrolmgr.h"
#include "symi/csubsystementry.h"

namespace KICS {

inline constexpr SYMI::CSubSystemEntry kSubSystem{32, "KIC", SYMI::make<CKeyInputControlMGR>,
                                                  SYMI::publish<&KICI::IKeyInputControlMGR::registerInstance>, nullptr};

}  // namespace KICS
