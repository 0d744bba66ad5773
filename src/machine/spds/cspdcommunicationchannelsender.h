#pragma once
// Sends the records of a context's ports over its channel, one record after
// another and each datagram after the previous one was reported sent; with a
// batch limit, the datagrams that wait (of the current record and the queued
// ones, in order) go with the current one in one channel send, up to the limit,
// and the owners of the records it completes are told in order once it is. A
// datagram not reported sent within 10 s closes the channel; a lost
// connection fails the current and every queued record. While the channel
// cannot be enabled it tries again every second.
#include <cstdint>
#include <deque>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtimeouthandle.h"
#include "spds/cspdsender.h"

namespace SPDS {

class CSpdCommunicationChannelContext;
class CSpdDatagramm;
class evSPDSend;

class CSpdCommunicationChannelSender : public OMReactive, public CSpdSender {
public:
    enum EState { eDisconnected, eConnected, eSendingData, eDisconnecting };
    static constexpr int32_t kSendTimeoutMs = 10000;
    static constexpr int32_t kEnableRetryMs = 1000;

    explicit CSpdCommunicationChannelSender(OMThread* thread);
    // Records still here go back to the pool unreported.
    ~CSpdCommunicationChannelSender() override;

    using OMReactive::send;
    // Any thread: moves the record into a datagram object and queues it.
    bool send(uint8_t port, std::string record, SPDI::IProtokollCB* callback) override;

    // Triggered operations, called by the context on this object's thread.
    void onCommunicationChannelConnected();
    void onCommunicationChannelDisconnected();
    void onCommunicationChannelSent(int32_t count);

    void setContext(CSpdCommunicationChannelContext* context) { context_ = context; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(eDisconnected)); }
    std::size_t getQueuedCount() const { return queue_.size(); }
    // Bytes from which no further datagram joins a channel send; 0 (the
    // default): one datagram per send.
    void setBatchLimit(std::size_t bytes) { batchLimit_ = bytes; }

private:
    void enable();
    void startSending();
    void enqueue(evSPDSend& event);
    void takeNext();
    void completeCurrent();
    void failAll();
    // Cuts the next datagram to send, of the current record or of the next
    // queued one, onto the batch; false when none waits.
    bool cutFollowing();
    void completeBatch();

    CSpdCommunicationChannelContext* context_ = nullptr;
    CSpdDatagramm* current_ = nullptr;
    std::deque<CSpdDatagramm*> queue_;
    // Records sent whole with the current channel send, and its bytes.
    std::deque<CSpdDatagramm*> batched_;
    std::string batch_;
    std::size_t batchLimit_ = 0;
    OMTimeoutHandle retry_{this};
    OMStatechartOf<CSpdCommunicationChannelSender> chart_{this, "CSpdCommunicationChannelSender"};
};

}  // namespace SPDS
