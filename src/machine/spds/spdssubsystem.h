#pragma once
// The package's subsystem manager (serial protocol) and its place in the start-up order.
#include "spds/cserialprotokollmgr.h"
#include "symi/csubsystementry.h"

namespace SPDS {

inline constexpr SYMI::CSubSystemEntry kSubSystem{10, "SPD", SYMI::make<CSerialProtokollMGR>,
                                                  SYMI::publish<&SPDI::ISerialProtokollMGR::setInstance>, nullptr};

}  // namespace SPDS
