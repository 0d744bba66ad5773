#pragma once
// The message bus manager started as the program starts it: made on its own
// thread, initialised with a confirmation to the outcome, and published as the
// bus manager; what it posted meanwhile is delivered before it is handed over.
#include <memory>

#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace testsupport {

inline std::unique_ptr<MSB::CMsgBusMGR> startMsgBus(msgitest::Threads& threads, SYMI::IManagerCB& outcome) {
    auto manager = std::make_unique<MSB::CMsgBusMGR>();
    manager->registerWithThreadManager();
    threads.runOn(manager->getThread(), [&] { manager->doCreateSubSystem(); });
    manager->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    MSBI::IMsgBusMGR::registerInstance(manager.get());
    threads.drain();
    return manager;
}

}  // namespace testsupport
