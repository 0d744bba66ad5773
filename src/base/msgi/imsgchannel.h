#pragma once
// The channel of one message class: its receivers and senders, and the trace
// source named after the class. One static channel per class, built on first use.
#include <atomic>
#include <cstdint>

#include "bti/cmutex.h"
#include "msgi/imsgreceiverlist.h"
#include "msgi/imsgsenderlist.h"
#include "tcsi/ctracesource.h"

namespace MSGI {

class IMessage;
class IMsgReceiver;
class IMsgSender;

class IMsgChannel {
public:
    // A null class name is a broken precondition.
    explicit IMsgChannel(const char* className);
    virtual ~IMsgChannel();
    IMsgChannel(const IMsgChannel&) = delete;
    IMsgChannel& operator=(const IMsgChannel&) = delete;

    // Offers the message to the receivers (all but the sender's own, or only the
    // target) once delivery has started; before that the delivery gate parks it.
    // Answers whether a receiver took it (for a parked message: whether one would).
    bool dispatch(IMessage* message, IMsgReceiver* target);
    // Delivery through the open gate: the parked messages on release, and
    // messages that arrive at the gate after it opened.
    bool deliverNow(IMessage* message, IMsgReceiver* target, bool traceSend = true);

    void addReceiver(IMsgReceiver* receiver);
    void removeReceiver(IMsgReceiver* receiver);
    void addSender(IMsgSender* sender);
    void removeSender(IMsgSender* sender);
    uint32_t getReceiverCount();
    uint32_t getSenderCount();
    IMessage* getCurrentMessage();
    const char* getClassName() const { return className_; }
    TCSI::CTraceSource& getTraceSource() { return traceSource_; }
    // A channel that delivers by key offers every key's messages to the
    // receiver too (on) or no longer (off); false for a channel that offers
    // every message to each receiver attached to it.
    virtual bool followEveryKey(IMsgReceiver* /*receiver*/, bool /*on*/) { return false; }
    // Tests only: forgets what the channel keeps besides its receivers and
    // senders (a typed channel's keys and retained values).
    virtual void resetForTest() {}

    // Opens delivery: releases the parked messages in the order of sending.
    static void startDelivery();
    static bool isDeliveryStarted();

protected:
    // Guards the receiver and sender lists; held while a message is delivered.
    BTI::CMutex& lock() { return mutex_; }

private:
    IMessage* currentMessage_ = nullptr;
    BTI::CMutex mutex_;
    const char* className_;
    IMsgReceiverList receivers_;
    IMsgSenderList senders_;
    TCSI::CTraceSource traceSource_;
};

}  // namespace MSGI
