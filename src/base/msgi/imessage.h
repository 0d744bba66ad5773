#pragma once
// Base of every typed message: a serialisable object with a reference count,
// a serial number, the channel it passed and the sender that sent it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "msgi/ceventslot.h"
#include "seri/icomplextype.h"

class OMThread;

namespace TCSI {
class CTraceSource;
}

namespace MSGI {

class IMsgChannel;
class IMsgReceiver;
class IMsgReceiverList;
class IMsgSender;

class IMessage : public SERI::IComplexType {
public:
    // A reference count other than 0 is a broken precondition.
    ~IMessage() override;

    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    uint16_t getId() const { return id_; }
    void setId(uint16_t id) { id_ = id; }

    // Calls the typed handler of the receiver.
    virtual void accept(IMsgReceiver* receiver) = 0;
    // The class's static channel.
    virtual IMsgChannel* getChannel() = 0;
    // Gives a pooled message back to its class pool, frees a heap message.
    virtual void returnToPool();
    // Offers the message to the list (all receivers, or only the target).
    virtual bool deliver(IMsgReceiverList& list, IMsgReceiver* target);
    virtual void traceReceive(TCSI::CTraceSource& source, IMsgReceiver* receiver);
    virtual void traceSend(TCSI::CTraceSource& source);
    // The attribute without which the message cannot be written, sent or handled,
    // when it lacks it, else null. Only a message read from outside can lack it:
    // its reader refuses such a message.
    virtual const char* getMissingAttribute() const { return nullptr; }
    // Why the receiver cannot do what the message asks (a value beyond its bounds), else empty.
    // A message read from outside that answers a reason is refused where it was read.
    virtual std::string getRefusal() const { return {}; }
    // The line that says the refusal of a message read from outside: "Request refused, <reason>,
    // nothing sent: <class>", else empty.
    std::string getRefusalLine();
    // That line for a reason and the class of the message that would have carried the request.
    static std::string refusalLine(const std::string& reason, const char* className);
    // False for a message that carries state its sender goes on changing after the send (a live
    // element tree): a copy written on another thread would read it while it changes.
    virtual bool isCopiedToHosts() const { return true; }

    void addRef();
    // addRef for the sender's hold over its send: a message nobody holds yet
    // is seen by no other thread, and takes its first reference without a
    // locked instruction.
    void addSendRef() {
        if (count_.load(std::memory_order_relaxed) == 0) {
            count_.store(1, std::memory_order_relaxed);
        } else {
            addRef();
        }
    }
    // addRef by a thread that holds a reference itself: while that is the only
    // one, no other thread can reach the message, and the count is raised
    // without a locked instruction. Answers whether it was the only one.
    bool addHeldRef() {
        if (count_.load(std::memory_order_acquire) == 1) {
            count_.store(2, std::memory_order_relaxed);
            return true;
        }
        addRef();
        return false;
    }
    // The last release returns the message to its pool or frees it.
    void release();
    // Records the channel, stamps the time and writes the send trace (unless
    // traceSend is false: a parked message was traced when it was sent, and its
    // sender may be gone when the gate releases it).
    void setChannel(IMsgChannel* channel, bool traceSend = true);
    IMsgChannel* getRecordedChannel() const { return channel_.load(std::memory_order_acquire); }
    // Hands the message to the receiver, then writes the receive trace.
    void deliverTo(IMsgReceiver* receiver);
    // Microseconds since the message was last stamped.
    int32_t getAge() const;
    uint32_t getSerialNumber() const { return serialNumber_; }
    IMsgSender* getSender() const { return sender_.load(std::memory_order_acquire); }
    void setSender(IMsgSender* sender) { sender_.store(sender, std::memory_order_release); }
    // The thread of the sender, kept by the message: the sender may be gone when it is handled.
    OMThread* getSenderThread() const { return senderThread_.load(std::memory_order_acquire); }
    void setSenderThread(OMThread* thread) { senderThread_.store(thread, std::memory_order_release); }
    int32_t getReferenceCount() const { return count_.load(); }
    int64_t getTimeStamp() const { return timeStamp_.load(std::memory_order_acquire); }
    bool isPooled() const { return pooled_; }
    void setPooled(bool pooled) { pooled_ = pooled; }
    // Room for the event of one delivery to a receiver thread.
    CEventSlot& getDeliverySlot() { return deliverySlot_; }

protected:
    IMessage();
    IMessage(const IMessage&) = delete;
    IMessage& operator=(const IMessage&) = delete;

private:
    bool pooled_ = true;  // plain new takes the class pool; the heap creator clears it
    std::atomic<IMsgChannel*> channel_{nullptr};
    std::atomic<IMsgSender*> sender_{nullptr};
    std::atomic<OMThread*> senderThread_{nullptr};
    uint16_t id_ = 0;
    std::atomic<int32_t> count_{0};
    std::atomic<int64_t> timeStamp_{0};
    uint32_t serialNumber_;
    CEventSlot deliverySlot_;
};

}  // namespace MSGI
