#include "support/poolcheck.h"
#include "support/macsupport.h"

#include <gtest/gtest.h>

#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/imachinecontrollermgr.h"
#include "mmu/poolregistry.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "pla/cpersistencemgr.h"
#include "plai/ipersistencemgr.h"
#include "support/servicetable.h"

namespace mactest {

MAC::CSystemMode currentMode() {
    MAC::CSystemMode mode;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(mode.runMode, mode.subMode);
    return mode;
}

void startStorageAndBus() {
    // The stored objects come from the persistence manager (the parameter
    // groups from the test program's group store).
    auto* persistence = new PLA::CPersistenceMGR();
    persistence->registerWithThreadManager();
    PLAI::IPersistenceMGR::setInstance(persistence);
    // The message bus, which the machine controller needs.
    auto* bus = new MSB::CMsgBusMGR();
    bus->registerWithThreadManager();
    MSBI::IMsgBusMGR::registerInstance(bus);
}

void forgetManagers() {
    MSBI::IMsgBusMGR::clearInstance();
    PLAI::IPersistenceMGR::clearInstance();
    MACI::IMachineControllerMGR::clearInstance();
}

}  // namespace mactest
