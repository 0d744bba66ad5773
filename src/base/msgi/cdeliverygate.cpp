/*
 * Collects messages in one process-wide list and later delivers them through each message's
 * recorded channel. One mutex guards the list and the flag and stays held during delivery, so a
 * receiver that parks from inside its delivery enters it again on the same thread.
 */
#include "msgi/cdeliverygate.h"

#include "bti/cmutexlock.h"
#include "msgi/imessage.h"
#include "msgi/imsgchannel.h"

namespace MSGI {

CDeliveryGate& CDeliveryGate::instance() {
    static CDeliveryGate* gate = new CDeliveryGate;  // lives until exit
    return *gate;
}

void CDeliveryGate::park(IMessage* message, IMsgReceiver* target) {
    BTI::CMutexLock guard(mutex_);
    // A parked entry keeps this reference until release clears the list; an immediate delivery
    // gives it back below.
    message->addRef();
    if (parking_) {
        parked_.push_back(Parked{message, target, false});
        return;
    }
    message->getRecordedChannel()->deliverNow(message, target);
    message->release();
}

void CDeliveryGate::release(bool clear, bool parking) {
    BTI::CMutexLock guard(mutex_);
    // By index: a synchronous receiver on this thread may park further messages
    // meanwhile; they are appended and delivered in turn.
    for (size_t i = 0; i < parked_.size(); ++i) {
        // A copy, because a message parked during the delivery can reallocate the vector.
        const Parked entry = parked_[i];
        if (!entry.dropped) entry.message->getRecordedChannel()->deliverNow(entry.message, entry.target, false);
    }
    // Without clear the entries stay, and the next release delivers them again.
    if (clear) {
        std::vector<Parked> done;
        done.swap(parked_);
        for (const Parked& entry : done) entry.message->release();
    }
    parking_ = parking;
}

void CDeliveryGate::forgetReceiver(IMsgReceiver* receiver) {
    BTI::CMutexLock guard(mutex_);
    for (Parked& entry : parked_) {
        // Marked, not erased, so that the walk by index in release keeps its place.
        if (entry.target == receiver) entry.dropped = true;
    }
}

size_t CDeliveryGate::getParkedCount() {
    BTI::CMutexLock guard(mutex_);
    return parked_.size();
}

}  // namespace MSGI
