#pragma once
// The simulation frame: after the other managers, before the UI host (which asks it for the
// window's size and widgets).
#include "symi/csubsystementry.h"
#include "uicsimkelto2/cuicsimng2mgr.h"

namespace UICSimKelto2 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{35, "CUICSimNG1MGR", SYMI::make<CUICSimNG2MGR>,
                                                  SYMI::publish<&CUICSimNG2MGR::registerInstance>, nullptr};

}  // namespace UICSimKelto2
