#include "msgi/evmsgireceive.h"

#include <new>

#include "msgi/ceventslot.h"
#include "msgi/cmsgpool.h"
#include "msgi/imessage.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

namespace {

CMsgPool& eventPool() {
    static CMsgPool* events = new CMsgPool(50000, sizeof(evMSGIReceive), "evMSGIReceive");
    return *events;
}

static_assert(sizeof(evMSGIReceive) <= CEventSlot::kSize, "the delivery event fits a message's slot");

}  // namespace

evMSGIReceive* evMSGIReceive::create(IMessage* message, IMsgReceiver* receiver) {
    CEventSlot& slot = message->getDeliverySlot();
    if (void* room = slot.claim()) return ::new (room) evMSGIReceive(message, receiver, &slot);
    return new evMSGIReceive(message, receiver, nullptr);
}

evMSGIReceive::evMSGIReceive(IMessage* message, IMsgReceiver* receiver, CEventSlot* slot)
    : OMEvent(ID), message_(message), receiver_(receiver), slot_(slot) {}

evMSGIReceive::~evMSGIReceive() {
    if (message_ != nullptr) message_->release();
}

void evMSGIReceive::release() {
    if (slot_ == nullptr) {
        delete this;
        return;
    }
    IMessage* message = message_;
    message_ = nullptr;
    slot_->release(this, message);
}

void* evMSGIReceive::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(evMSGIReceive));
    return eventPool().allocate();
}

void evMSGIReceive::operator delete(void* address) { eventPool().free(address); }

}  // namespace MSGI
