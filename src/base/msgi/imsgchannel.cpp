/*
 * Passes messages to the receivers registered on a channel. dispatch delivers directly once
 * delivery has started; before that it parks the message in the gate and works out its answer from
 * the current receivers. The lists and the current message are guarded by mutex_, while one flag
 * shared by all channels selects the path. Both paths hold a reference of their own until they are
 * done with the message.
 */
#include "msgi/imsgchannel.h"

#include "bti/cmutexlock.h"
#include "bti/itypedwriter.h"
#include "msgi/cdeliverygate.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

namespace {

std::atomic<bool> gDeliveryStarted{false};

const char* checkedName(const char* className) {
    // A null name stops the program already in the initialiser list.
    TQX_CHECK(className != nullptr);
    return className;
}

}  // namespace

IMsgChannel::IMsgChannel(const char* className) : className_(checkedName(className)), traceSource_(className_, 3) {}

IMsgChannel::~IMsgChannel() = default;

bool IMsgChannel::dispatch(IMessage* message, IMsgReceiver* target) {
    if (gDeliveryStarted.load(std::memory_order_acquire)) return deliverNow(message, target);

    message->addSendRef();
    message->setChannel(this);
    bool delivered = false;
    {
        BTI::CMutexLock guard(mutex_);
        // Foretells the result: a target must be registered and must not be the sender's own;
        // without a target, one receiver that is not the sender's own is enough. If the only
        // receiver is the sender's own, the answer is false, yet the message is still parked.
        if (target != nullptr) {
            delivered = receivers_.contains(target) && !target->isOwnSender(message->getSender());
        } else {
            for (size_t i = 0; i < receivers_.size() && !delivered; ++i) {
                delivered = !receivers_.at(i)->isOwnSender(message->getSender());
            }
        }
    }
    // Parked after the channel work: the gate's lock is never taken under a channel's.
    CDeliveryGate::instance().park(message, target);
    message->release();
    return delivered;
}

bool IMsgChannel::deliverNow(IMessage* message, IMsgReceiver* target, bool traceSend) {
    // Without this hold, a receiver thread could finish with the message and free it while the
    // lines below still use it.
    message->addSendRef();
    message->setChannel(this, traceSend);
    bool delivered;
    {
        // Held for the whole walk over the list, so receivers cannot be added or removed during
        // it.
        BTI::CMutexLock guard(mutex_);
        currentMessage_ = message;
        delivered = message->deliver(receivers_, target);
    }
    // Traced after the lock is dropped, so writing the record does not keep others off the
    // channel.
    if (!delivered && traceSource_.isTraceEnabled(4)) {
        *traceSource_.getTraceWriter(4, 2) << message->getSerialNumber() << " No receiver!";
    }
    message->release();
    return delivered;
}

void IMsgChannel::addReceiver(IMsgReceiver* receiver) {
    BTI::CMutexLock guard(mutex_);
    receivers_.add(receiver);
}

void IMsgChannel::removeReceiver(IMsgReceiver* receiver) {
    // Waits for a delivery in progress; after that the channel no longer offers messages to this
    // receiver.
    BTI::CMutexLock guard(mutex_);
    receivers_.remove(receiver);
}

void IMsgChannel::addSender(IMsgSender* sender) {
    BTI::CMutexLock guard(mutex_);
    senders_.add(sender);
}

void IMsgChannel::removeSender(IMsgSender* sender) {
    BTI::CMutexLock guard(mutex_);
    senders_.remove(sender);
}

uint32_t IMsgChannel::getReceiverCount() {
    // The count is a snapshot and may change as soon as the lock is dropped.
    BTI::CMutexLock guard(mutex_);
    return static_cast<uint32_t>(receivers_.size());
}

uint32_t IMsgChannel::getSenderCount() {
    BTI::CMutexLock guard(mutex_);
    return static_cast<uint32_t>(senders_.size());
}

IMessage* IMsgChannel::getCurrentMessage() {
    BTI::CMutexLock guard(mutex_);
    return currentMessage_;
}

void IMsgChannel::startDelivery() {
    // Parked messages are released before the flag turns. From the store on, dispatch delivers
    // directly and the timer table begins to count.
    CDeliveryGate::instance().release(true, false);
    gDeliveryStarted.store(true, std::memory_order_release);
}

bool IMsgChannel::isDeliveryStarted() { return gDeliveryStarted.load(std::memory_order_acquire); }

}  // namespace MSGI
