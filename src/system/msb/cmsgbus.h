#pragma once
// The message bus: any thread puts a bus message on it, and the bus hands it,
// on its own thread, to every subscribed handler that enabled its type, in
// descending priority.
#include <cstdint>
#include <vector>

#include "framework/omprotected.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "msbi/imsgbus.h"
#include "msgi/ceventslot.h"

namespace MSBI {
class IMsg;
class IMsgHandler;
}  // namespace MSBI

namespace MSB {

class CBus2Channel;
class CMsgHandlerItem;

enum : int16_t {
    evInitializeMSB_id = 401,
    evSendMsg_id = 402,
    evMSBTerminate_id = 403,
};

class evInitializeMSB : public OMTypedEvent<evInitializeMSB, evInitializeMSB_id> {};

// Carries one message (one reference) to the bus thread. The first one of a
// message is built in the message's send slot, others on the heap.
class evSendMsg : public OMTypedEvent<evSendMsg, evSendMsg_id> {
public:
    // Takes over one reference to the message.
    static evSendMsg* create(MSBI::IMsg* message);
    // An event that was not dispatched (the bus not yet initialised, or taken
    // back) gives its reference back.
    ~evSendMsg() override;
    void release() override;
    // Hands a reference to the message over (the event's own stays until it is released).
    MSBI::IMsg* takeMessage();

private:
    evSendMsg(MSBI::IMsg* message, MSGI::CEventSlot* slot) : message_(message), slot_(slot) {}

    MSBI::IMsg* message_;
    MSGI::CEventSlot* slot_;
};

class evMSBTerminate : public OMTypedEvent<evMSBTerminate, evMSBTerminate_id> {};

class CMsgBus : public OMReactive, public MSBI::IMsgBus {
public:
    // Bound to the thread (not owned). Built on a working thread: the bridge's
    // receivers bind to the constructing thread.
    explicit CMsgBus(OMThread* thread);
    ~CMsgBus() override;

    bool startBehavior() override;

    // Any thread: adds a reference and queues the message to the bus thread;
    // a refused queue is fatal.
    bool sendMsg(MSBI::IMsg* message) override;
    // Any thread. Inside a dispatch (a handler on the bus thread) the change
    // is made, and reported to the handler, once the dispatch has finished.
    void subscribeMsgHandler(MSBI::IMsgHandler* handler, int32_t priority) override;
    void unsubscribeMsgHandler(MSBI::IMsgHandler* handler) override;

    // Bus thread: offers the message to every handler in list order, then
    // releases it.
    void dispatchMsg(MSBI::IMsg* message);

    // The handlers in list order (for checks).
    std::vector<MSBI::IMsgHandler*> getHandlers() const;

private:
    struct Pending {
        bool subscribe;
        MSBI::IMsgHandler* handler;
        int32_t priority;
    };

    bool isLeaving(MSBI::IMsgHandler* handler) const;
    void doSubscribe(MSBI::IMsgHandler* handler, int32_t priority);
    void doUnsubscribe(MSBI::IMsgHandler* handler);

    OMProtected lock_;
    CBus2Channel* bridge_ = nullptr;
    std::vector<CMsgHandlerItem*> handlers_;  // descending priority
    bool dispatching_ = false;
    std::vector<Pending> pending_;
    OMStatechartOf<CMsgBus> chart_{this, "CMsgBus"};
};

}  // namespace MSB
