/*
 * Alternates between two reads on the context's channel, with one outstanding at a time. Entering
 * receiveHeader asks for a header, checkHeader asks for the payload it states, and deliverPayload
 * passes that on, after which the chart enters receiveHeader again. The channel fills header_ and
 * data_ directly, and header_ must stay unchanged until the payload is delivered, because the port
 * number and a flag are taken from it only then.
 */
#include "spds/cspdcommunicationchannelreceiver.h"

#include <cstring>
#include <string>

#include "fatal/assertionfailed.h"
#include "spds/cspdcommunicationchannelcontext.h"
#include "spds/spdsevents.h"
#include "spds/spdstrace.h"

namespace SPDS {

using ReceiverReceivedEvent = onCommunicationChannelReceived_CSpdCommunicationChannelReceiver_Event;
using ReceiverConnectedEvent = onCommunicationChannelConnected_CSpdCommunicationChannelReceiver_Event;
using ReceiverDisconnectedEvent = onCommunicationChannelDisconnected_CSpdCommunicationChannelReceiver_Event;

// Handlers on the inner states come before those on started, which catch what is left: a late
// completion is ignored, while a second connect, or a disconnect without a connection, is fatal.
CSpdCommunicationChannelReceiver::CSpdCommunicationChannelReceiver(OMThread* thread) : OMReactive(thread) {
    using C = CSpdCommunicationChannelReceiver;
    auto started = chart_.orState("started");
    auto disconnected = chart_.leaf("disconnected", started).tag(eDisconnected);
    auto connected = chart_.orState("connected", started);
    auto header = chart_.leaf("receiveHeader", connected).tag(eReceiveHeader).entry(&C::receiveHeader);
    auto data = chart_.leaf("receiveData", connected).tag(eReceiveData);

    chart_.on<ReceiverConnectedEvent>(disconnected).to(header);
    chart_.on<ReceiverDisconnectedEvent>(connected).action([](C& o) { o.notifyStreamErrors(); }).to(disconnected);
    // The chart moves to receiveData whatever checkHeader decides. For a skipped header the event
    // it posts leads back to receiveHeader; for an excessive length the chart waits there for the
    // disconnection.
    chart_.on<ReceiverReceivedEvent>(header)
        .action([](C& o, ReceiverReceivedEvent& e) { o.checkHeader(e.count); })
        .to(data);
    chart_.on<evSPDCommunicationChannelTransmissionError>(data).to(header);
    chart_.on<ReceiverReceivedEvent>(data)
        .action([](C& o, ReceiverReceivedEvent& e) { o.deliverPayload(e.count); })
        .to(header);

    // A completion that crossed the end of its connection.
    chart_.on<ReceiverReceivedEvent>(started);
    chart_.on<ReceiverConnectedEvent>(started).action([](C&) { TQX_FATAL(); });
    chart_.on<ReceiverDisconnectedEvent>(started).action([](C&) { TQX_FATAL(); });
    setRootState(chart_.getRoot());
}

void CSpdCommunicationChannelReceiver::onCommunicationChannelConnected() { dispatchNow<ReceiverConnectedEvent>(); }

void CSpdCommunicationChannelReceiver::onCommunicationChannelDisconnected() {
    dispatchNow<ReceiverDisconnectedEvent>();
}

void CSpdCommunicationChannelReceiver::onCommunicationChannelReceived(int32_t count) {
    dispatchNow<ReceiverReceivedEvent>(count);
}

// The length is in bytes 3 to 6, lowest byte first: 0x10, 0x02, 0, 0 gives 16 + 512 = 528. The
// bytes are read as unsigned char because a signed char of 0x80 or more would set all the higher
// bits when widened.
uint32_t CSpdCommunicationChannelReceiver::headerLength() const {
    const auto* h = reinterpret_cast<const unsigned char*>(header_);
    return static_cast<uint32_t>(h[3]) | (static_cast<uint32_t>(h[4]) << 8) | (static_cast<uint32_t>(h[5]) << 16) |
           (static_cast<uint32_t>(h[6]) << 24);
}

void CSpdCommunicationChannelReceiver::receiveHeader() {
    // Cleared so that a short read leaves no bytes of the previous header behind.
    std::memset(header_, 0, sizeof header_);
    // False when the connection went meanwhile: its disconnection is on its way.
    context_->receive(header_, kHeaderSize);
}

// A header of 5 bytes, or a full one that states 0, asks for no payload and posts the event that
// leads to the next header.
void CSpdCommunicationChannelReceiver::checkHeader(int32_t count) {
    dataLength_ = 0;
    const uint32_t length = headerLength();
    if (count == kHeaderSize && length > 0) {
        const uint32_t limit = context_->getMaxHeaderLength(headerPort());
        if (length > limit) {
            trace(TCSI::TL_ERROR, "Context " + context_->getName() + ": datagram header of port " +
                                      std::to_string(headerPort()) + " states " + std::to_string(length) +
                                      " bytes (at most " + std::to_string(limit) + "); connection closed");
            context_->disable();
            return;
        }
        // Converted only after the check against the limit, which keeps the value within int32_t
        // and the read within data_.
        dataLength_ = static_cast<int32_t>(length);
        context_->receive(data_, dataLength_);
        return;
    }
    // Skipped: reading goes on with the next header.
    post(new evSPDCommunicationChannelTransmissionError());
}

// With dataLength_ 100 and a count of 60, keep is true without deliver being called, so the
// connection stays open and reading goes on. Only a false from deliver closes the channel.
void CSpdCommunicationChannelReceiver::deliverPayload(int32_t count) {
    // A short payload (a tunnel record that ended inside it) is dropped.
    const bool keep = count != dataLength_ || deliver(headerPort(), header_[2] != 0, data_, dataLength_);
    dataLength_ = 0;
    // The port traced why (a host that sends without taking its answers).
    if (!keep) context_->disable();
}

}  // namespace SPDS
