#include "msbi/cmsgbusclient.h"

#include <new>

#include "bti/itypedwriter.h"
#include "exmi/ctqx_abort.h"
#include "exmi/iexmmgr.h"
#include "framework/ommainthread.h"
#include "msbi/imsg.h"
#include "msbi/msbitrace.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MSBI {

evDispatchMsg* evDispatchMsg::create(IMsg* message) {
    MSGI::CEventSlot& slot = message->getDispatchSlot();
    if (void* room = slot.claim()) return ::new (room) evDispatchMsg(message, &slot);
    return new evDispatchMsg(message, nullptr);
}

evDispatchMsg::~evDispatchMsg() {
    if (message_ != nullptr) message_->release();
}

void evDispatchMsg::release() {
    if (slot_ == nullptr) {
        delete this;
        return;
    }
    IMsg* message = message_;
    message_ = nullptr;
    slot_->release(this, message);
}

IMsg* evDispatchMsg::takeMessage() {
    IMsg* message = message_;
    if (slot_ != nullptr) {
        // The event lives in the message: the message stays until the event goes.
        if (message != nullptr) message->addRef();
    } else {
        message_ = nullptr;
    }
    return message;
}

static_assert(sizeof(evDispatchMsg) <= MSGI::CEventSlot::kSize, "the dispatch event fits a message's slot");

CMsgBusClient_ROOT::CMsgBusClient_ROOT(CMsgBusClient* client) : client_(client) {}

void CMsgBusClient_ROOT::enterDefault() {
    enterState();
    if (activeSubstate_ != nullptr) {
        activeSubstate_->enterDefault();
    }
}

CMsgBusClient_Listening::CMsgBusClient_Listening(CMsgBusClient* client, CMsgBusClient_ROOT* root)
    : OMLeafState(root, root), client_(client) {}

int CMsgBusClient_Listening::handleTrigger() {
    IExfEvent* event = client_->getCurrentEvent();
    if (event != nullptr && event->isTypeOf(evDispatchMsg::ID)) {
        IMsg* message = static_cast<evDispatchMsg*>(event)->takeMessage();
        if (message != nullptr) client_->deliverMsg(message);
        return OMReactive::Consumed;
    }
    return parent_->handleTrigger();
}

CMsgBusClient::CMsgBusClient(OMThread* thread) {
    setThread(thread);
    root_ = new CMsgBusClient_ROOT(this);
    listening_ = new CMsgBusClient_Listening(this, root_);
    root_->setActiveSubstate(listening_);  // the default state
    setRootState(root_);
}

CMsgBusClient::~CMsgBusClient() {
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
    delete listening_;
    delete root_;
}

bool CMsgBusClient::startBehavior() {
    TQX_CHECK(getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

bool CMsgBusClient::dispatchMsg(IMsg* message) {
    message->addRef();
    evDispatchMsg* event = evDispatchMsg::create(message);
    if (send(event)) return true;

    TCSI::CTraceSource& trace = getTraceSource();
    if (trace.isTraceEnabled(2)) {
        TCSI::CTraceWriterPtr writer = trace.getTraceWriter(2, 1);
        *writer << "EventQueue is FULL: CMsgBusClient::dispatchMsg " << *message << " to " << getName();
    }
    if (EXMI::IExmMGR* manager = EXMI::IExmMGR::instance()) {
        manager->throwException(new EXMI::CTQX_Abort(0, getName(), "EventQueue is Full!"));
    }
    event->release();  // gives the reference back
    return false;
}

void CMsgBusClient::deliverMsg(IMsg* message) {
    message->accept(this);
    message->release();
}

}  // namespace MSBI
