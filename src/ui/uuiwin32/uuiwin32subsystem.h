#pragma once
// The UI host: the last manager of the start-up order.
#include "symi/csubsystementry.h"
#include "uuii/iuuimgr.h"
#include "uuiwin32/cuuiwin32mgr.h"

namespace UUIWin32 {

inline constexpr SYMI::CSubSystemEntry kSubSystem{37, "UUI", SYMI::make<CUUIWin32MGR>,
                                                  SYMI::publish<&UUII::IUUIMGR::registerInstance>, nullptr};

}  // namespace UUIWin32
