/*
 * Builds delivery events in the first storage that is free and gives that storage back on release.
 * create notes the place in slot_ and room_; release reads them to choose between a plain delete
 * and handing the event back to its slot.
 */
#include "msgi/evmsgireceive.h"

#include <new>

#include "msgi/ceventslot.h"
#include "msgi/imessage.h"

namespace MSGI {

static_assert(sizeof(evMSGIReceive) <= CEventSlot::kSize, "the delivery event fits a message's slot");

evMSGIReceive* evMSGIReceive::create(IMessage* message, IMsgReceiver* receiver,
                                     IMsgReceiverThread::CDeliveryRoom& receiverRoom, bool alone) {
    CEventSlot& slot = message->getDeliverySlot();
    if (void* room = alone ? slot.claimAlone() : slot.claim())
        return ::new (room) evMSGIReceive(message, receiver, &slot, nullptr);
    // The room serves as the event's slot and is also kept as room_, because its hold must be let
    // go separately.
    if (void* room = receiverRoom.claimHeld())
        return ::new (room) evMSGIReceive(message, receiver, &receiverRoom, &receiverRoom);
    return new evMSGIReceive(message, receiver, nullptr, nullptr);
}

evMSGIReceive::evMSGIReceive(IMessage* message, IMsgReceiver* receiver, CEventSlot* slot,
                             IMsgReceiverThread::CDeliveryRoom* room)
    : message_(message), receiver_(receiver), slot_(slot), room_(room) {}

evMSGIReceive::~evMSGIReceive() {
    if (message_ != nullptr) message_->release();
}

void evMSGIReceive::release() {
    if (slot_ == nullptr) {
        delete this;
        return;
    }
    // Both are copied out first: after slot_->release the event's members can no longer be read.
    IMessage* message = message_;
    IMsgReceiverThread::CDeliveryRoom* room = room_;
    // Cleared so that the destructor does not release the reference now passed to the slot.
    message_ = nullptr;
    slot_->release(this, message);
    // Last: the receiver may be gone, and the room with this hold.
    if (room != nullptr) room->letGo();
}

}  // namespace MSGI
