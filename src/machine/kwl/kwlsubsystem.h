#pragma once
// The package's subsystem manager (add-on device link) and its place in the start-up order.
#include "kwl/ckwlmgr.h"
#include "symi/csubsystementry.h"

namespace KWL {

inline constexpr SYMI::CSubSystemEntry kSubSystem{1, "KWL", SYMI::make<CKWLMGR>, SYMI::publish<&CKWLMGR::setInstance>,
                                                  nullptr};

}  // namespace KWL
