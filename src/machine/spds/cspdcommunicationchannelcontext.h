#pragma once
// A datagram context over one byte channel: it runs a sender and a receiver
// statechart on its thread, turns the channel's callbacks into events on that
// thread, and owns the port numbers of its ranges.
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/icommunicationchannelcb.h"
#include "spds/cspdcontext.h"

namespace IOPI {
class ICommunicationChannel;
}

namespace SPDS {

class CSpdCommunicationChannelReceiver;
class CSpdCommunicationChannelSender;

class CSpdCommunicationChannelContext : public OMReactive, public IOPI::ICommunicationChannelCB, public CSpdContext {
public:
    // On the given thread (the caller's): builds and starts the receiver, the
    // context and, once it is the channel's callback, the sender, which enables
    // the channel. A null channel is fatal.
    CSpdCommunicationChannelContext(const char* name, IOPI::ICommunicationChannel* channel, OMThread* thread);
    ~CSpdCommunicationChannelContext() override;

    // The port is only taken out of the tables; its owner deletes it.
    void closePort(CProtokollPort* port) override;

    // The channel operations of the statecharts; false once detached.
    bool enable();
    bool disable();
    bool receive(char* buffer, int32_t count);
    bool send(const char* data, int32_t count);
    using OMReactive::send;

    // The context lets go of its channel: the callback is removed, channel
    // events still queued are ignored and the channel is not touched again.
    void detach();
    bool isDetached() const { return detached_.load(); }

    // The largest length a received header may state for the port.
    uint32_t getMaxHeaderLength(uint8_t port) const;

    const std::string& getName() const { return name_; }
    CSpdCommunicationChannelSender& getSender() { return *sender_; }
    CSpdCommunicationChannelReceiver& getReceiver() { return *receiver_; }
    IOPI::ICommunicationChannel* getChannel() const { return channel_; }

    // ICommunicationChannelCB: each queues its event to the context; a receive
    // or send that completes at once inside the context's own step is served in
    // that step instead (at most kMaxInlineCompletions per step).
    void onConnected() override;
    void onDisconnected() override;
    void onReceived(int32_t count) override;
    void onSent(int32_t count) override;
    void onTransmissionError() override;

    static constexpr int32_t kMaxInlineCompletions = 256;

private:
    void post(IExfEvent* event);
    // Runs first, then the completions it left inline, unless detached.
    template <typename F>
    void step(F&& first);
    bool takesInline();

    std::string name_;
    CSpdCommunicationChannelReceiver* receiver_ = nullptr;
    CSpdCommunicationChannelSender* sender_ = nullptr;
    IOPI::ICommunicationChannel* channel_;
    std::atomic<bool> detached_{false};
    // Completions taken inline, on the context's thread only (-1: none).
    int32_t inlineReceived_ = -1;
    int32_t inlineSent_ = -1;
    int32_t inlineCompletions_ = 0;
    OMStatechartOf<CSpdCommunicationChannelContext> chart_{this, "CSpdCommunicationChannelContext"};
};

}  // namespace SPDS
