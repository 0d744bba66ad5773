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

CMsgBusClient::CMsgBusClient(OMThread* thread) {
    setThread(thread);
    auto listening = chart_.leaf("Listening");
    chart_.on<evDispatchMsg>(listening).action([](CMsgBusClient& client, evDispatchMsg& event) {
        if (IMsg* message = event.takeMessage()) client.deliverMsg(message);
    });
    setRootState(chart_.getRoot());
}

CMsgBusClient::~CMsgBusClient() {
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

bool CMsgBusClient::startBehavior() {
    TQX_CHECK(getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

bool CMsgBusClient::dispatchMsg(IMsg* message) {
    message->addRef();
    evDispatchMsg* event = evDispatchMsg::create(message);
    if (send(event)) return true;

    auto writer = trace.writer(TCSI::TL_ERROR);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "EventQueue is FULL: CMsgBusClient::dispatchMsg " << *message << " to " << getName();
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
