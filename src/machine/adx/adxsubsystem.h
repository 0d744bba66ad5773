#pragma once
// The package's subsystem manager (data exchange with the host PC) and its place in the start-up order.
#include "adx/cdataexchangemgr.h"
#include "symi/csubsystementry.h"

namespace ADX {

inline constexpr SYMI::CSubSystemEntry kSubSystem{11, "ADX", SYMI::make<CDataExchangeMGR>,
                                                  SYMI::publish<&ADXI::IDataExchangeMGR::setInstance>, nullptr};

}  // namespace ADX
