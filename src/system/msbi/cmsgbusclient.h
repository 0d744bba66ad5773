#pragma once
// A bus handler that is a reactive object of its own thread: the bus only
// queues the message to it, and its typed handlers run on its thread.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "msbi/cmsghandler.h"

namespace MSBI {

enum : int16_t { evDispatchMsg_id = 10001 };

// Carries one message (one reference) to the client's thread.
class evDispatchMsg : public OMTypedEvent<evDispatchMsg, evDispatchMsg_id> {
public:
    explicit evDispatchMsg(IMsg* message) : message_(message) {}
    // An event taken back undelivered gives its reference back.
    ~evDispatchMsg() override;
    IMsg* takeMessage();

private:
    IMsg* message_;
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
