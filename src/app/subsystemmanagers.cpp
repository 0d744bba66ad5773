#include "app/subsystemmanagers.h"

#include "mac/cmachinecontrollermgr.h"
#include "msb/cmsgbusmgr.h"
#include "pla/cpersistencemgr.h"

namespace APP {

namespace {

template <typename Manager>
SYMI::ISubSystemMGR* make() {
    return new Manager();
}

// One line per subsystem manager, in the system's order (add-on device link,
// script interpreter, exceptions, message controller, recorder, message bus,
// parameter controller, emulator listeners, trace control, serial protocol,
// data exchange, condition checks, embroidery, embroidery stitch processor,
// machine controller, sewing controller, persistence, ... UI Win32 host).
// A package adds its manager at its place once it exists.
const CSubSystemEntry kEntries[] = {
    // 6: message bus
    {"MSB", make<MSB::CMsgBusMGR>,
     [](SYMI::ISubSystemMGR* m) { MSBI::IMsgBusMGR::registerInstance(static_cast<MSBI::IMsgBusMGR*>(m)); }},
    // 15: machine controller
    {"MAC", make<MAC::CMachineControllerMGR>,
     [](SYMI::ISubSystemMGR* m) {
         MACI::IMachineControllerMGR::setInstance(static_cast<MACI::IMachineControllerMGR*>(m));
     }},
    // 17: persistence
    {"PLA", make<PLA::CPersistenceMGR>,
     [](SYMI::ISubSystemMGR* m) { PLAI::IPersistenceMGR::setInstance(static_cast<PLAI::IPersistenceMGR*>(m)); }},
};

}  // namespace

const CSubSystemEntry* getSubSystemEntries(std::size_t& count) {
    count = sizeof kEntries / sizeof kEntries[0];
    return kEntries;
}

}  // namespace APP
