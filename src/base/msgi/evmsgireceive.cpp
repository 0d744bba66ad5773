#include "msgi/evmsgireceive.h"

#include <new>

#include "msgi/ceventslot.h"
#include "msgi/imessage.h"

namespace MSGI {

static_assert(sizeof(evMSGIReceive) <= CEventSlot::kSize, "the delivery event fits a message's slot");

evMSGIReceive* evMSGIReceive::create(IMessage* message, IMsgReceiver* receiver) {
    CEventSlot& slot = message->getDeliverySlot();
    if (void* room = slot.claim()) return ::new (room) evMSGIReceive(message, receiver, &slot);
    return new evMSGIReceive(message, receiver, nullptr);
}

evMSGIReceive::evMSGIReceive(IMessage* message, IMsgReceiver* receiver, CEventSlot* slot)
    : message_(message), receiver_(receiver), slot_(slot) {}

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

}  // namespace MSGI
