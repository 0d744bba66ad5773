#pragma once
#include "support/poolcheck.h"
// What the machine controller's test programs share: the pool check that
// allows the parameters kept by their message class, the current system mode,
// and the persistence manager and message bus a started controller needs.
#include <string>
#include <vector>

#include "mac/cmodecontroller.h"

namespace mactest {

// Pools with blocks in use, except the parameters that the last-published
// table keeps for good.
using testsupport::poolsOtherThanParameters;

MAC::CSystemMode currentMode();

// Creates, registers and publishes the persistence manager and the message bus.
void startStorageAndBus();
// Forgets the published persistence manager, message bus and machine controller.
void forgetManagers();

}  // namespace mactest
