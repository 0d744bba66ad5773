#include "msb/cmsgbus.h"

#include <algorithm>
#include <new>

#include "bti/itypedwriter.h"
#include "msb/cbus2channel.h"
#include "msb/cmsghandleritem.h"
#include "msb/msbtrace.h"
#include "msbi/imsg.h"
#include "msbi/imsghandler.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MSB {

evSendMsg* evSendMsg::create(MSBI::IMsg* message) {
    MSGI::CEventSlot& slot = message->getSendSlot();
    if (void* room = slot.claim()) return ::new (room) evSendMsg(message, &slot);
    return new evSendMsg(message, nullptr);
}

evSendMsg::~evSendMsg() {
    if (message_ != nullptr) message_->release();
}

void evSendMsg::release() {
    if (slot_ == nullptr) {
        delete this;
        return;
    }
    MSBI::IMsg* message = message_;
    message_ = nullptr;
    slot_->release(this, message);
}

MSBI::IMsg* evSendMsg::takeMessage() {
    MSBI::IMsg* message = message_;
    if (slot_ != nullptr) {
        // The event lives in the message: the message stays until the event goes.
        if (message != nullptr) message->addRef();
    } else {
        message_ = nullptr;
    }
    return message;
}

static_assert(sizeof(evSendMsg) <= MSGI::CEventSlot::kSize, "the send event fits a message's slot");

CMsgBus::CMsgBus(OMThread* thread) {
    setThread(thread);
    auto msb = chart_.orState("MSB");
    auto uninitialized = chart_.leaf("Uninitialized", msb);
    auto idle = chart_.leaf("Idle", msb);
    // An evSendMsg before the initialisation is not consumed: its message is not delivered.
    chart_.on<evInitializeMSB>(uninitialized).to(idle);
    chart_.on<evSendMsg>(idle).action([](CMsgBus& bus, evSendMsg& event) {
        if (MSBI::IMsg* message = event.takeMessage()) bus.dispatchMsg(message);
    });
    chart_.on<evMSBTerminate>(msb).terminate();
    setRootState(chart_.getRoot());
    bridge_ = new CBus2Channel(this);
}

CMsgBus::~CMsgBus() {
    delete bridge_;
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
    OMResourceGuard<OMProtected> guard(lock_);
    for (CMsgHandlerItem* item : handlers_) delete item;
    handlers_.clear();
}

bool CMsgBus::startBehavior() { return OMReactive::startBehavior(); }

bool CMsgBus::sendMsg(MSBI::IMsg* message) {
    message->addRef();
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << ">>> sending: " << *message;
    evSendMsg* event = evSendMsg::create(message);
    if (!send(event)) {
        event->release();
        TQX_CHECK(false);
    }
    return true;
}

void CMsgBus::subscribeMsgHandler(MSBI::IMsgHandler* handler, int32_t priority) {
    OMResourceGuard<OMProtected> guard(lock_);
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << ">>> CMsgBus::subscribeMsgHandler(" << handler->getName() << ")";
    if (dispatching_) {
        pending_.push_back(Pending{true, handler, priority});
        return;
    }
    doSubscribe(handler, priority);
}

void CMsgBus::doSubscribe(MSBI::IMsgHandler* handler, int32_t priority) {
    for (CMsgHandlerItem* item : handlers_) {
        if (item->getHandler() == handler) {
            handler->onMsgHandlerSubscribed(false);
            return;
        }
    }
    auto* item = new CMsgHandlerItem(priority, handler);
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [priority](CMsgHandlerItem* entry) { return priority >= entry->getPriority(); });
    handlers_.insert(it, item);
    handler->onMsgHandlerSubscribed(true);
}

void CMsgBus::unsubscribeMsgHandler(MSBI::IMsgHandler* handler) {
    OMResourceGuard<OMProtected> guard(lock_);
    if (dispatching_) {
        pending_.push_back(Pending{false, handler, 0});
        return;
    }
    doUnsubscribe(handler);
}

void CMsgBus::doUnsubscribe(MSBI::IMsgHandler* handler) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if ((*it)->getHandler() == handler) {
            delete *it;
            handlers_.erase(it);
            handler->onMsgHandlerUnsubscribed(true);
            return;
        }
    }
    handler->onMsgHandlerUnsubscribed(false);
}

void CMsgBus::dispatchMsg(MSBI::IMsg* message) {
    {
        OMResourceGuard<OMProtected> guard(lock_);
        const bool traced = trace.isEnabled(TCSI::TL_INFO);
        dispatching_ = true;
        for (CMsgHandlerItem* item : handlers_) {
            MSBI::IMsgHandler* handler = item->getHandler();
            if (!handler->accepts(message) || isLeaving(handler)) continue;
            if (traced) {
                *trace.source().getTraceWriter(TCSI::TL_INFO, TCSI::TC_DEFAULT)
                    << ">>> CMsgBus::dispatchMsg(" << message->getName() << ") to " << handler->getName();
            }
            handler->dispatchMsg(message);
        }
        dispatching_ = false;
        // List changes made by handlers during the dispatch, in the order made.
        if (!pending_.empty()) {
            std::vector<Pending> pending;
            pending.swap(pending_);
            for (const Pending& p : pending) {
                if (p.subscribe) {
                    doSubscribe(p.handler, p.priority);
                } else {
                    doUnsubscribe(p.handler);
                }
            }
        }
    }
    message->release();
}

bool CMsgBus::isLeaving(MSBI::IMsgHandler* handler) const {
    // A handler that unsubscribed during this dispatch gets nothing more.
    return !pending_.empty() && std::any_of(pending_.begin(), pending_.end(), [handler](const Pending& p) {
        return !p.subscribe && p.handler == handler;
    });
}

std::vector<MSBI::IMsgHandler*> CMsgBus::getHandlers() const {
    OMResourceGuard<OMProtected> guard(lock_);
    std::vector<MSBI::IMsgHandler*> out;
    for (CMsgHandlerItem* item : handlers_) out.push_back(item->getHandler());
    return out;
}

}  // namespace MSB
