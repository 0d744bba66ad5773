/*
 * Runs the exception manager's work as a state chart whose events are handled on one thread, so
 * handlers_ needs no lock. The manager posts registrations, exceptions and drain requests; the
 * actions here update the list, call the handlers and send to the bus. busAvailable_ is atomic
 * because it is set from outside the chart.
 */
#include "exm/cregistrationserver.h"

#include <algorithm>

#include "exm/cexmmgr.h"
#include "exmi/ctqx_lowmemory.h"
#include "exmi/ctqx_outofmemory.h"
#include "exmi/iexception.h"
#include "exmi/iexceptionhandler.h"
#include "fatal/assertionfailed.h"
#include "msbi/cmsgexception.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "tcsi/itracecontroller.h"

namespace EXM {

evEXMPropagate::evEXMPropagate(EXMI::IException* exception) : exception_(exception) {
    // Paired with the release in the destructor, so the exception lives as long as the event,
    // however the event ends.
    if (exception_ != nullptr) exception_->addRef();
}

evEXMPropagate::~evEXMPropagate() {
    if (exception_ != nullptr) exception_->release();
}

CRegistrationServer::CRegistrationServer(OMThread* thread) {
    setThread(thread);
    using C = CRegistrationServer;
    auto working = chart_.orState("Working");
    auto noDrain = chart_.leaf("noDrainTrace", working);
    // Entering this state drains at once, and the timeout then leads back. After a request at 0
    // ms, one at 200 ms is discarded and one at 600 ms drains again.
    auto draining = chart_.leaf("drainingTrace", working).entry(&C::drainTrace).timeout(kDrainThrottleMs);
    auto ended = chart_.finalState("state_2");

    chart_.on<evEXMDrainTrace>(noDrain).to(draining);
    chart_.on<evEXMDrainTrace>(draining);  // within the throttle: discarded
    chart_.onTimeout(draining).to(noDrain);
    // These reactions belong to the parent state, so they work the same with or without a running
    // throttle.
    chart_.on<evEXMRegister>(working).action([](C& o, evEXMRegister& e) { o.addHandler(e.handler); });
    chart_.on<evEXMUnregister>(working).action([](C& o, evEXMUnregister& e) { o.removeHandler(e.handler); });
    chart_.on<evEXMPropagate>(working).action(&C::propagate);
    chart_.on<evEXMLowMemory>(working).action([](C& o, evEXMLowMemory& e) { o.raiseMemoryException(e.outOfMemory); });
    chart_.on<evEXMTerminate>(working).to(ended);
    setRootState(chart_.getRoot());

    working_ = working.get();
    draining_ = draining.get();
    ended_ = ended.get();
}

// Members are destroyed before the base class, so the base must let go of the root state while
// chart_ still exists.
CRegistrationServer::~CRegistrationServer() { setRootState(nullptr); }

void CRegistrationServer::propagate(evEXMPropagate& event) {
    EXMI::IException* exception = event.getException();
    TQX_CHECK(exception != nullptr);
    // A handler that registers or unregisters through the manager from here only posts an event,
    // so the list does not change under this loop.
    for (EXMI::IExceptionHandler* handler : handlers_) handler->catchException(exception);
    const int32_t severity = exception->getSeverity();
    // Warnings and lower severities stay off the bus, except for the low-memory type, which is
    // announced whatever its severity.
    if (busAvailable_.load() && (severity == EXMI::IException::ERROR || severity == EXMI::IException::FATAL ||
                                 exception->getType() == kLowMemoryType)) {
        MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
        MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
        if (bus != nullptr) bus->sendMsg(new MSBI::CMsgException(severity, exception->getType(), exception->getText()));
    }
    // The event's reference goes with the event.
}

void CRegistrationServer::addHandler(EXMI::IExceptionHandler* handler) {
    TQX_CHECK(handler != nullptr);
    // A second registration of the same handler has no effect, so it is called once per exception
    // and one removal is enough.
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void CRegistrationServer::removeHandler(EXMI::IExceptionHandler* handler) {
    TQX_CHECK(handler != nullptr);
    auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found != handlers_.end()) handlers_.erase(found);
}

void CRegistrationServer::raiseMemoryException(bool outOfMemory) {
    CExmMGR* manager = CExmMGR::getManager();
    if (manager == nullptr) return;
    if (outOfMemory) {
        // Goes through the manager, so it is logged like other exceptions and comes back here as a
        // propagate event.
        manager->throwException(new EXMI::CTQX_OutOfMemory());
    } else {
        manager->throwException(new EXMI::CTQX_LowMemory());
    }
}

void CRegistrationServer::drainTrace() {
    if (TCSI::ITraceController* controller = getTraceController()) controller->drain();
}

}  // namespace EXM
