#pragma once
// The delivery of one message to one receiver on the receiver's thread. It
// holds one reference to the message until it is released (delivered or taken
// back undelivered). The first delivery of a message is built in the message's
// own slot, a further one in the receiver's room; the rest come from the event pool.
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "msgi/imsgreceiverthread.h"

namespace MSGI {

class CEventSlot;
class IMessage;
class IMsgReceiver;

class evMSGIReceive : public OMTypedEvent<evMSGIReceive, 11001, MMU::CEventPool<50000>> {
public:
    static constexpr int16_t ID = kId;
    static constexpr const char* kPoolName = "evMSGIReceive";

    // Takes over one reference to the message. The receiver's room (of its thread binding) is
    // taken when the message's own is. alone: no other thread can reach the message.
    static evMSGIReceive* create(IMessage* message, IMsgReceiver* receiver,
                                 IMsgReceiverThread::CDeliveryRoom& receiverRoom, bool alone = false);
    ~evMSGIReceive() override;

    // Gives the message's reference back and frees the event.
    void release() override;

    IMessage* getMessage() const { return message_; }
    IMsgReceiver* getReceiver() const { return receiver_; }

private:
    evMSGIReceive(IMessage* message, IMsgReceiver* receiver, CEventSlot* slot, IMsgReceiverThread::CDeliveryRoom* room);

    IMessage* message_;
    IMsgReceiver* receiver_;
    CEventSlot* slot_;                         // the message's slot or the receiver's room it was built in, or null
    IMsgReceiverThread::CDeliveryRoom* room_;  // the receiver's room it was built in, or null
};

}  // namespace MSGI
