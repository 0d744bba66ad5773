/*
 * Takes records from any thread and sends them in order from the statechart's thread. A record
 * travels as an evSPDSend into queue_, becomes current_, and is cut into datagrams that go out one
 * channel send at a time; with batching it may wait in batched_ for the report of the send that
 * finished it. It is in one of these places at a time, and whoever takes it out reports to its
 * callback, onSent or onConnectionFailed, and then deletes it. The context must be set before the
 * chart starts, because the first state already enables the channel.
 */
#include "spds/cspdcommunicationchannelsender.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "spdi/iprotokollcb.h"
#include "spds/cspdcommunicationchannelcontext.h"
#include "spds/cspddatagramm.h"
#include "spds/spdsevents.h"

namespace SPDS {

using SenderSentEvent = onCommunicationChannelSent_CSpdCommunicationChannelSender_Event;
using SenderConnectedEvent = onCommunicationChannelConnected_CSpdCommunicationChannelSender_Event;
using SenderDisconnectedEvent = onCommunicationChannelDisconnected_CSpdCommunicationChannelSender_Event;

CSpdCommunicationChannelSender::CSpdCommunicationChannelSender(OMThread* thread) : OMReactive(thread) {
    using C = CSpdCommunicationChannelSender;
    auto started = chart_.orState("started");
    auto disconnected =
        chart_.leaf("disconnected", started).tag(eDisconnected).entry(&C::enable).exit([](C& o) { o.retry_.cancel(); });
    auto connected = chart_.leaf("connected", started).tag(eConnected);
    auto sending = chart_.orState("sending", started);
    auto sendingData =
        chart_.leaf("sendingData", sending).tag(eSendingData).entry(&C::startSending).timeout(kSendTimeoutMs);
    auto disconnecting = chart_.leaf("disconnecting", sending).tag(eDisconnecting).entry([](C& o) {
        // False when the channel closed meanwhile: its disconnection is on its way.
        o.context_->disable();
    });

    chart_.on<SenderConnectedEvent>(disconnected).to(connected);
    // A record that arrives without a connection fails at once; it is not kept for the next
    // connection.
    chart_.on<evSPDSend>(disconnected).action([](C&, evSPDSend& e) {
        CSpdDatagramm* d = e.take();
        d->getCallback()->onConnectionFailed();
        delete d;
    });
    // The transition to itself leaves and enters the state again, which runs enable once more.
    chart_.onTimeout(retry_, disconnected).to(disconnected);

    chart_.on<SenderDisconnectedEvent>(connected).to(disconnected);
    // The queue is empty in this state, so the record just added is the one takeNext picks.
    chart_.on<evSPDSend>(connected)
        .action([](C& o, evSPDSend& e) {
            o.enqueue(e);
            o.takeNext();
        })
        .to(sendingData);

    // Three cases on a sent report: the current record has datagrams left, it is done and nothing
    // waits, or it is done and another record waits. The last has no guard and relies on the two
    // before it. Entering sendingData again starts the next send and a new timeout, so the 10 s
    // apply to each channel send, not to a whole record.
    chart_.on<SenderSentEvent>(sendingData)
        .guard([](C& o) { return !o.current_->isDone(); })
        .action([](C& o) {
            // Batched records were finished before the current one, so their owners are told
            // first.
            o.completeBatch();
            o.current_->next(0);
        })
        .to(sendingData);
    chart_.on<SenderSentEvent>(sendingData)
        .guard([](C& o) { return o.queue_.empty(); })
        .action([](C& o) {
            o.completeBatch();
            o.completeCurrent();
        })
        .to(connected);
    chart_.on<SenderSentEvent>(sendingData)
        .action([](C& o) {
            o.completeBatch();
            o.completeCurrent();
            o.takeNext();
        })
        .to(sendingData);
    // The records stay where they are until the disconnection arrives and failAll reports them;
    // those sent meanwhile are queued and fail with them.
    chart_.onTimeout(sendingData).to(disconnecting);
    // A send that completed while the timeout ran out: the disconnection follows.
    chart_.on<SenderSentEvent>(disconnecting);

    chart_.on<SenderDisconnectedEvent>(sending).action(&C::failAll).to(disconnected);
    chart_.on<evSPDSend>(sending).action(&C::enqueue);

    // A sent report that crossed the end of its connection.
    chart_.on<SenderSentEvent>(started);
    chart_.on<SenderConnectedEvent>(started).action([](C&) { TQX_FATAL(); });
    chart_.on<SenderDisconnectedEvent>(started).action([](C&) { TQX_FATAL(); });
    chart_.on<evSPDSend>(started).action([](C&) { TQX_FATAL(); });
    setRootState(chart_.getRoot());
}

CSpdCommunicationChannelSender::~CSpdCommunicationChannelSender() {
    for (CSpdDatagramm* d : batched_) delete d;
    delete current_;
    for (CSpdDatagramm* d : queue_) delete d;
}

// True means only that the record is queued; how it ended is told through the callback.
bool CSpdCommunicationChannelSender::send(uint8_t port, std::string record, SPDI::IProtokollCB* callback) {
    CSpdDatagramm* datagram = CSpdDatagramm::create(port, std::move(record), callback);
    if (datagram == nullptr) return false;
    auto* event = new evSPDSend(datagram);
    if (OMReactive::send(event)) return true;
    delete event;  // with its datagram
    return false;
}

void CSpdCommunicationChannelSender::onCommunicationChannelConnected() { dispatchNow<SenderConnectedEvent>(); }

void CSpdCommunicationChannelSender::onCommunicationChannelDisconnected() { dispatchNow<SenderDisconnectedEvent>(); }

void CSpdCommunicationChannelSender::onCommunicationChannelSent(int32_t count) { dispatchNow<SenderSentEvent>(count); }

void CSpdCommunicationChannelSender::enable() {
    // A channel that cannot be enabled (the listener cannot be set up) is tried
    // again later; the channel traces why.
    if (!context_->enable() && !context_->isDetached()) retry_.schedule(kEnableRetryMs);
}

// Without a batch limit the bytes come straight from the current record. With a limit of 1000 and
// datagrams of 400 bytes, the batch grows from 400 to 800 and, still below the limit, to 1200,
// where it stops: the limit is tested before a datagram is added, so the last one may go past it.
void CSpdCommunicationChannelSender::startSending() {
    const std::string* bytes = &current_->getDatagram();
    if (batchLimit_ > 0) {
        // The datagrams that follow, up to the limit, go with the current one.
        batch_ = *bytes;
        while (batch_.size() < batchLimit_ && cutFollowing()) continue;
        bytes = &batch_;
    }
    // False when the connection went meanwhile: its disconnection is on its way.
    context_->send(bytes->data(), static_cast<int32_t>(bytes->size()));
}

// The rest of the current record goes first; only when it is done does the next queued record
// become the current one.
bool CSpdCommunicationChannelSender::cutFollowing() {
    if (!current_->isDone()) return current_->cutInto(0, batch_);
    if (queue_.empty()) return false;
    // Sent whole with this batch: its owner is told once the batch is sent.
    batched_.push_back(current_);
    takeNext();
    batch_ += current_->getDatagram();
    return true;
}

// Each record leaves the list before its owner is called, and is deleted only after the call,
// since the callback pointer is read from it.
void CSpdCommunicationChannelSender::completeBatch() {
    while (!batched_.empty()) {
        CSpdDatagramm* done = batched_.front();
        batched_.pop_front();
        done->getCallback()->onSent();
        delete done;
    }
}

void CSpdCommunicationChannelSender::enqueue(evSPDSend& event) { queue_.push_back(event.take()); }

// The queue must not be empty, and the previous record must already be completed or moved to
// batched_. Each caller sees to this: it has just queued a record or has found the queue filled.
void CSpdCommunicationChannelSender::takeNext() {
    current_ = queue_.front();
    queue_.pop_front();
    current_->first(0);
}

void CSpdCommunicationChannelSender::completeCurrent() {
    CSpdDatagramm* done = current_;
    current_ = nullptr;
    done->getCallback()->onSent();
    delete done;
}

// Reports in the order the records were handed in: those finished in the unreported send, then the
// current one, then the queue. Batched records fail too, as no sent report was taken for them.
void CSpdCommunicationChannelSender::failAll() {
    while (!batched_.empty()) {
        CSpdDatagramm* d = batched_.front();
        batched_.pop_front();
        d->getCallback()->onConnectionFailed();
        delete d;
    }
    if (current_ != nullptr) {
        current_->getCallback()->onConnectionFailed();
        delete current_;
        current_ = nullptr;
    }
    while (!queue_.empty()) {
        CSpdDatagramm* d = queue_.front();
        queue_.pop_front();
        d->getCallback()->onConnectionFailed();
        delete d;
    }
}

}  // namespace SPDS
