#pragma once
// A bus handler that is a reactive object of its own thread: the bus only
// queues the message to it, and its typed handlers run on its thread.
#include <cstdint>

#include "framework/omcomponentstate.h"
#include "framework/omevent.h"
#include "framework/omleafstate.h"
#include "framework/omreactive.h"
#include "msbi/cmsghandler.h"
#include "msgi/ceventslot.h"

namespace MSBI {

class CMsgBusClient;

// Carries one message (one reference) to the client's thread. The first one of
// a message is built in the message's dispatch slot, others on the heap.
class evDispatchMsg : public OMEvent {
public:
    static constexpr int16_t ID = 10001;
    // Takes over one reference to the message.
    static evDispatchMsg* create(IMsg* message);
    // An event taken back undelivered gives its reference back.
    ~evDispatchMsg() override;
    void release() override;
    // Hands a reference to the message over (the event's own stays until it is released).
    IMsg* takeMessage();

private:
    evDispatchMsg(IMsg* message, MSGI::CEventSlot* slot) : OMEvent(ID), message_(message), slot_(slot) {}

    IMsg* message_;
    MSGI::CEventSlot* slot_;
};

class CMsgBusClient_ROOT : public OMComponentState {
public:
    explicit CMsgBusClient_ROOT(CMsgBusClient* client);
    void enterDefault() override;

protected:
    CMsgBusClient* client_;
};

class CMsgBusClient_Listening : public OMLeafState {
public:
    CMsgBusClient_Listening(CMsgBusClient* client, CMsgBusClient_ROOT* root);
    int handleTrigger() override;

protected:
    CMsgBusClient* client_;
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
    CMsgBusClient_ROOT* root_;
    CMsgBusClient_Listening* listening_;
};

}  // namespace MSBI
