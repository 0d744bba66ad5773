#pragma once
// The package's subsystem manager (message bus) and its place in the start-up order.
#include "msb/cmsgbusmgr.h"
#include "symi/csubsystementry.h"

namespace MSB {

inline constexpr SYMI::CSubSystemEntry kSubSystem{6, "MSB", SYMI::make<CMsgBusMGR>,
                                                  SYMI::publish<&MSBI::IMsgBusMGR::registerInstance>, nullptr};

}  // namespace MSB
