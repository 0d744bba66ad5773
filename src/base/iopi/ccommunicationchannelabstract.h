#pragma once
// The base of every byte channel: the open and connected state, at most one
// pending receive and one pending send, and the one registered callback that
// the concrete channel's completions reach through the notifications.
#include <atomic>
#include <cstdint>

#include "bti/cmutex.h"
#include "iopi/icommunicationchannel.h"

namespace IOPI {

class CCommunicationChannelAbstract : public ICommunicationChannel {
public:
    CCommunicationChannelAbstract() = default;
    ~CCommunicationChannelAbstract() override = default;
    CCommunicationChannelAbstract(const CCommunicationChannelAbstract&) = delete;
    CCommunicationChannelAbstract& operator=(const CCommunicationChannelAbstract&) = delete;

    // Closes an open channel; false when it was not open.
    bool stop() override;
    // Opens the channel when a callback is registered and it is not open; answers whether it is open.
    bool start() override;
    bool initialize() override { return true; }
    // False unless open, connected and no receive pending; without a buffer it
    // completes at once with onReceived(0). A buffer with count 0 is fatal.
    bool receive(int32_t count, char* buffer) override;
    // Fatal for null; false when a callback is registered already.
    bool setCB(ICommunicationChannelCB* callback) override;
    // As receive, for a send.
    bool send(int32_t count, const char* data) override;
    // Passed to doConfigure while the channel is not open; always true.
    bool configure(int32_t a, int32_t b) override;
    // Fatal for null; true when it was the registered callback (it is removed).
    bool removeCB(ICommunicationChannelCB* callback) override;

    bool isOpen() const { return open_.load(); }
    bool isConnected() const { return connected_.load(); }

protected:
    virtual void close() = 0;
    virtual bool open() = 0;
    virtual void doReceive(int32_t count, char* buffer) = 0;
    virtual void doSend(int32_t count, const char* data) = 0;
    virtual bool doConfigure(int32_t, int32_t) { return false; }
    // A peer is there: marks the channel connected and tells the callback.
    virtual void onConnected();

    // The notifications of the concrete channel; each needs a registered
    // callback, notifyReceived and notifySent a pending transfer (fatal otherwise).
    void notifyDisconnected();
    void notifyReceived(int32_t count);
    void notifySent(int32_t count);
    void notifyTransmissionError();

    // The lock of the public operations; the holding thread may take it again.
    BTI::CMutex& getLock() { return lock_; }
    bool hasCB() const { return callback_.load() != nullptr; }
    // Forgets the callback, whichever it is (a channel that goes away).
    void dropCB();
    bool isReceivePending() const { return receivePending_.load(); }
    bool isSendPending() const { return sendPending_.load(); }

private:
    ICommunicationChannelCB* checkedCB() const;

    std::atomic<bool> connected_{false};
    BTI::CMutex lock_;
    std::atomic<bool> open_{false};
    std::atomic<bool> receivePending_{false};
    std::atomic<bool> sendPending_{false};
    std::atomic<ICommunicationChannelCB*> callback_{nullptr};
};

}  // namespace IOPI
