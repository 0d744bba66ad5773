#pragma once
// A receiver of one message class: attached to the class's channel, it gets
// every message of the class except those of its own sender, on its thread
// (or at once, on the sending thread, when synchronous).
#include <atomic>

#include "msgi/imsgreceiverthread.h"

namespace MSGI {

class IMsgChannel;
class IMsgSender;

class IMsgReceiver : public virtual IMsgReceiverThread {
public:
    // Attaches to the channel when one is given.
    explicit IMsgReceiver(IMsgChannel* channel);
    ~IMsgReceiver() override;

    // Lets the message call the receiver's typed handler.
    virtual void receive(IMessage* message);
    // False for a message of the own sender; otherwise delivers (synchronous)
    // or queues it, and answers true. Called within a channel's delivery, whose
    // hold over the send keeps the message.
    bool offer(IMessage* message);

    void attachToChannel(IMsgChannel* channel);
    void detachFromChannel();
    void setOwnSender(IMsgSender* sender) { ownSender_.store(sender); }
    bool isOwnSender(const IMsgSender* sender) const {
        const IMsgSender* own = ownSender_.load();
        return own != nullptr && own == sender;
    }
    void setSynchronous(bool synchronous) { synchronous_.store(synchronous); }
    bool isSynchronous() const { return synchronous_.load(); }
    IMsgChannel* getChannel() const { return channel_; }
    IMsgReceiver* getReceiver() { return this; }
    // The thread binding, taken once at construction: a sender on another
    // thread reaches it without reading the object's dynamic type, which the
    // constructors of a derived class may still be writing.
    IMsgReceiverThread* getThreadBinding() const { return binding_; }

private:
    IMsgReceiverThread* const binding_;
    std::atomic<IMsgSender*> ownSender_{nullptr};
    std::atomic<bool> synchronous_{false};
    IMsgChannel* channel_ = nullptr;
    bool attached_ = false;
};

}  // namespace MSGI
