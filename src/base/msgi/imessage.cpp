/*
 * Carries a message through its life: numbered when built, stamped with channel and time by
 * setChannel, handed over by deliverTo, and given back at the last release. The two traces are
 * written when the channel's source is enabled at level 4. Receivers and senders are reached
 * through pointers the message does not own.
 */
#include "msgi/imessage.h"

#include "msgi/cmsgtracer.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgreceiverlist.h"
#include "platform/clock.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MSGI {

namespace {
std::atomic<uint32_t> gSerialNumbers{0};
}

// fetch_add answers the old value, so the first message gets 1, and threads building messages at
// once get different numbers.
IMessage::IMessage() : serialNumber_(gSerialNumbers.fetch_add(1) + 1) {}

IMessage::~IMessage() { TQX_CHECK(count_.load() == 0); }

void IMessage::returnToPool() {
    if (pooled_) {
        delete this;  // the class's operator delete gives the block back
    } else {
        // A heap message is destroyed by hand, because delete would pass its block to the class's
        // operator delete and so to a pool it never came from.
        this->~IMessage();
        ::operator delete(static_cast<void*>(this));
    }
}

void IMessage::addRef() { count_.fetch_add(1, std::memory_order_relaxed); }

void IMessage::release() {
    // The acquire and release order lets the thread that drops the last reference see what the
    // others wrote before it destroys the message.
    const int32_t now = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    // One release too many, from 0 to -1, is fatal.
    TQX_CHECK(now >= 0);
    if (now == 0) returnToPool();
}

std::string IMessage::getRefusalLine() { return refusalLine(getRefusal(), getClassName()); }

std::string IMessage::refusalLine(const std::string& reason, const char* className) {
    // The reason "value too high" for CMsgValue gives "Request refused, value too high, nothing
    // sent: CMsgValue".
    return reason.empty() ? reason : "Request refused, " + reason + ", nothing sent: " + className;
}

bool IMessage::deliver(IMsgReceiverList& list, IMsgReceiver* target) { return list.deliver(this, target); }

void IMessage::traceReceive(TCSI::CTraceSource& source, IMsgReceiver* receiver) {
    CMsgTracer(&source).traceReceive(this, receiver);
}

void IMessage::traceSend(TCSI::CTraceSource& source) { CMsgTracer(&source).traceSend(this); }

void IMessage::setChannel(IMsgChannel* channel, bool trace) {
    channel_.store(channel, std::memory_order_release);
    timeStamp_.store(static_cast<int64_t>(platform::clock::counter()), std::memory_order_release);
    if (trace && channel != nullptr && channel->getTraceSource().isTraceEnabled(4)) {
        traceSend(channel->getTraceSource());
    }
}

void IMessage::deliverTo(IMsgReceiver* receiver) {
    receiver->receive(this);
    // A message with no recorded channel has no trace source, so its handling goes untraced.
    IMsgChannel* channel = getRecordedChannel();
    if (channel != nullptr && channel->getTraceSource().isTraceEnabled(4)) {
        traceReceive(channel->getTraceSource(), receiver);
    }
}

int32_t IMessage::getAge() const {
    return static_cast<int32_t>(static_cast<int64_t>(platform::clock::counter()) - getTimeStamp());
}

}  // namespace MSGI
