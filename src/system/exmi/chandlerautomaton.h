#pragma once
// The reactive object that hands exceptions to a handler on the handler's thread.
#include <atomic>
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace EXMI {

class IException;
class IExceptionHandler;

enum : int16_t {
    evEXMIException_id = 11601,
    evEXMITerminate_id = 11602,
};

// Carries one exception (one reference).
class evEXMIException : public OMTypedEvent<evEXMIException, evEXMIException_id, MMU::CEventPool<32>> {
public:
    explicit evEXMIException(IException* exception) : exception_(exception) {}
    // An event taken back or dropped gives its reference back.
    ~evEXMIException() override;
    IException* takeException();

private:
    IException* exception_;
};

class evEXMITerminate : public OMTypedEvent<evEXMITerminate, evEXMITerminate_id, MMU::CEventPool<8>> {};

class CHandlerAutomaton : public OMReactive {
public:
    CHandlerAutomaton(IExceptionHandler* target, OMThread* thread);
    ~CHandlerAutomaton() override;

    // Adds a reference and queues the exception; a refused event is dropped
    // and the reference given back.
    void postException(IException* exception);
    // The handler goes away: exceptions still queued are dropped.
    void forgetTarget() { target_.store(nullptr); }
    void handle(IException* exception);

private:
    std::atomic<IExceptionHandler*> target_;
    // catching: hands each exception over; evEXMITerminate ends the behaviour.
    OMStatechartOf<CHandlerAutomaton> chart_{this, "CHandlerAutomaton"};
};

}  // namespace EXMI
