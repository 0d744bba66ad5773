#pragma once
// A bus handler that is a reactive object of its own thread: the bus only
// queues the message to it, and its typed handlers run on its thread.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "msbi/cmsghandler.h"
#include "msgi/ceventslot.h"

namespace MSBI {

enum : int16_t { evDispatchMsg_id = 10001 };

// Carries one message (one reference) to the client's thread. The first one of
// a message is built in the message's dispatch slot, others on the heap.
class evDispatchMsg : public OMTypedEvent<evDispatchMsg, evDispatchMsg_id> {
public:
    // Takes over one reference to the message.
    static evDispatchMsg* create(IMsg* message);
    // An event taken back undelivered gives its reference back.
    ~evDispatchMsg() override;
    void release() override;
    // Hands a reference to the message over (the event's own stays until it is released).
    IMsg* takeMessage();

private:
    evDispatchMsg(IMsg* message, MSGI::CEventSlot* slot) : message_(message), slot_(slot) {}

    IMsg* message_;
    MSGI::CEventSlot* slot_;
};

class CMsgBusClient : public OMReactive, public CMsgHandler {
public:
    // Bound to the thread (not owned); neither subscribes nor enables a type.
    explicit CMsgBusClient(OMThread* thread);
    ~CMsgBusClient() override;

    // The framework's main thread is refused.
    bool startBehavior() override;
    // Bus thread: queues the message to the client's own thread.
    bool dispatchMsg(IMsg* message) override;
    // Client thread: lets the message call its typed handler, then releases it.
    void deliverMsg(IMsg* message);

protected:
    // Listening: takes every evDispatchMsg; a derived client may add states
    // and transitions of its own.
    OMStatechartOf<CMsgBusClient> chart_{this, "CMsgBusClient"};
};

}  // namespace MSBI
