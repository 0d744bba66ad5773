#pragma once
// The package's subsystem manager (power-down observer) and its place in the start-up order.
#include "pdoom2/cpowerdownobservermgr.h"
#include "symi/csubsystementry.h"

namespace PDOOM2 {

// The observer needs its detection input, which the emulated machine provides;
// without it the observer is left out, noted at level Info.
bool powerDownInputExists();

inline constexpr SYMI::CSubSystemEntry kSubSystem{29, "PDO", SYMI::make<CPowerDownObserverMGR>,
                                                  SYMI::publish<&PDOI::IPowerDownObserverMGR::setInstance>,
                                                  powerDownInputExists};

}  // namespace PDOOM2
