#pragma once
// The UI's manager: after the UI simulation's and before the UI host.
#include "symi/csubsystementry.h"
#include "uici/iuicmgr.h"
#include "uickelto2/cuicmgr.h"

namespace UICKelto2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{36, "UIC", SYMI::make<CUICMGR>,
                                                  SYMI::publish<&UICI::IUICMGR::registerInstance>, nullptr};

}  // namespace UICKelto2
