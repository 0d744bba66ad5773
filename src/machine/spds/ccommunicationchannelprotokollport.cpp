/*
 * Carries a byte stream over the records of a protocol port. A receive is parked in pendingBuffer_
 * until tryCompleteReceive can fill it from current_, the record being read; both doReceive and
 * onReceived try this. Each send queues an entry in sent_, which onSent or onConnectionFailed
 * later takes off in the same order.
 */
#include "spds/ccommunicationchannelprotokollport.h"

#include <mutex>

#include "fatal/assertionfailed.h"
#include "spds/cprotokollport.h"
#include "spds/cspdreader.h"
#include "spds/spdstrace.h"

namespace SPDS {

void CCommunicationChannelProtokollPort::setTunnelPort(CProtokollPort* port) {
    TQX_CHECK(port != nullptr);
    tunnelPort_ = port;
}

bool CCommunicationChannelProtokollPort::open() {
    TQX_CHECK(tunnelPort_ != nullptr);
    onConnected();
    return true;
}

void CCommunicationChannelProtokollPort::close() {
    pendingBuffer_ = nullptr;
    pendingCount_ = 0;
    current_ = MMU::CGenericRcPtr<BTI::ITypedReader>();
    // Outcomes of records already sent still arrive after this, so sent_ is kept and its entries
    // just go stale. A record sent in generation 0 finds 1 here, and onSent removes it without a
    // notification.
    ++generation_;
    if (hasCB()) notifyDisconnected();
}

void CCommunicationChannelProtokollPort::doReceive(int32_t count, char* buffer) {
    // One receive at a time: a second before the first is served is fatal.
    TQX_CHECK(buffer != nullptr && count > 0 && pendingBuffer_ == nullptr);
    pendingBuffer_ = buffer;
    pendingCount_ = count;
    tryCompleteReceive();
}

void CCommunicationChannelProtokollPort::doSend(int32_t count, const char* data) {
    TQX_CHECK(data != nullptr && count > 0);
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = tunnelPort_->getWriter();
    TQX_CHECK(!writer.isNull());
    TQX_CHECK(writer->writeRaw(data, count) == count);
    // Entered before the writer is released at the end of the method, so that onSent finds the
    // entry however soon it comes.
    sent_.push_back({count, generation_});
    // Releasing the writer sends the bytes as one record of port 89.
}

void CCommunicationChannelProtokollPort::onReceived() {
    std::lock_guard<BTI::CMutex> guard(getLock());
    tryCompleteReceive();
}

void CCommunicationChannelProtokollPort::onSent() {
    std::lock_guard<BTI::CMutex> guard(getLock());
    if (sent_.empty()) return;
    const SentRecord record = sent_.front();
    sent_.pop_front();
    // A record of an earlier opening: its sender gave up on it already.
    if (record.generation != generation_ || !isSendPending() || !hasCB()) return;
    notifySent(record.count);
}

void CCommunicationChannelProtokollPort::onConnectionFailed() {
    // The "Monitor" sender learns of it through its own timeout.
    std::lock_guard<BTI::CMutex> guard(getLock());
    // The entry must go even though nobody is told, or the next onSent would be matched with the
    // wrong record.
    if (!sent_.empty()) sent_.pop_front();
}

void CCommunicationChannelProtokollPort::tryCompleteReceive() {
    // A record may be taken before any receive asks for it; it then waits in current_. A 10-byte
    // record serves receives of 4, 4 and 2 bytes and is released after the third.
    if (current_.isNull()) current_ = tunnelPort_->getReader();
    if (pendingBuffer_ == nullptr || current_.isNull() || !hasCB()) return;
    auto* record = static_cast<CSpdReader*>(current_.get());
    const int32_t wanted = pendingCount_;
    const int32_t got = record->readRaw(pendingBuffer_, wanted);
    // Cleared before notifyReceived, since a new doReceive made from there would fail its check on
    // a buffer still pending.
    pendingBuffer_ = nullptr;
    pendingCount_ = 0;
    if (got < wanted) {
        // The short read is reported as it is: the receiver skips it.
        trace(TCSI::TL_ERROR, "Port 89: a record ends inside a tunnelled datagram; that datagram is dropped");
        current_ = MMU::CGenericRcPtr<BTI::ITypedReader>();
    } else if (record->getRemaining() == 0) {
        current_ = MMU::CGenericRcPtr<BTI::ITypedReader>();
    }
    notifyReceived(got);
}

}  // namespace SPDS
