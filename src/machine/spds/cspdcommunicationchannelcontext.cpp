/*
 * Carries the channel's callbacks to a receiver and a sender statechart that run on one thread,
 * and their requests back to the channel. A callback becomes an event, the context's chart takes
 * it inside step, and step calls the part concerned, which may at once ask the channel for more. A
 * completion that comes back during that step is parked in one slot for each direction and served
 * by the loop in step. Detaching cuts both ways: requests answer false and events are dropped.
 */
#include "spds/cspdcommunicationchannelcontext.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "framework/omthreadmanager.h"
#include "framework/omtimermanager.h"
#include "iopi/icommunicationchannel.h"
#include "spds/cspdcommunicationchannelreceiver.h"
#include "spds/cspdcommunicationchannelsender.h"
#include "spds/spdsevents.h"
#include "spds/spdslimits.h"

namespace SPDS {

namespace {

// The context whose step runs on this thread: channel completions that come
// back on this thread while it steps are served in the same step.
thread_local CSpdCommunicationChannelContext* tStepping = nullptr;

// Takes back the object's timeouts and queued events and waits for a dispatch
// to it under way, so that it may be deleted from another thread.
void quiesce(OMReactive* reactive) {
    if (OMTimerManager* timers = OMTimerManager::instance()) timers->cancelTimeoutsOf(reactive);
    // The thread may be gone already, so its pointer is checked with the manager before it is
    // used.
    OMThread* thread = reactive->getThread();
    if (thread != nullptr && OMThreadManager::instance()->isRegistered(thread)) thread->cancelEvents(reactive);
}

}  // namespace

CSpdCommunicationChannelContext::CSpdCommunicationChannelContext(const char* name, IOPI::ICommunicationChannel* channel,
                                                                 OMThread* thread)
    : OMReactive(thread), name_(name), channel_(channel) {
    using C = CSpdCommunicationChannelContext;
    auto started = chart_.leaf("started");
    chart_.on<evSPDCommunicationChannelConnected>(started).action([](C& o) {
        o.step([&o] {
            o.receiver_->onCommunicationChannelConnected();
            o.sender_->onCommunicationChannelConnected();
        });
    });
    // The receiver goes first: the sender's return to its disconnected state enables the channel
    // again, and by then the receiver has ended its reading on the old connection.
    chart_.on<evSPDCommunicationChannelDisconnected>(started).action([](C& o) {
        o.step([&o] {
            o.receiver_->onCommunicationChannelDisconnected();
            o.sender_->onCommunicationChannelDisconnected();
        });
    });
    chart_.on<evSPDCommunicationChannelReceived>(started).action([](C& o, evSPDCommunicationChannelReceived& e) {
        o.step([&o, &e] { o.receiver_->onCommunicationChannelReceived(e.count); });
    });
    chart_.on<evSPDCommunicationChannelSent>(started).action([](C& o, evSPDCommunicationChannelSent& e) {
        o.step([&o, &e] { o.sender_->onCommunicationChannelSent(e.count); });
    });
    // Taken without a reaction; the receiver skips bad headers with an event of this type that it
    // posts to itself.
    chart_.on<evSPDCommunicationChannelTransmissionError>(started);
    setRootState(chart_.getRoot());

    TQX_CHECK(channel_ != nullptr);
    receiver_ = new CSpdCommunicationChannelReceiver(thread);
    receiver_->setContext(this);
    TQX_CHECK(receiver_->startBehavior());
    sender_ = new CSpdCommunicationChannelSender(thread);
    sender_->setContext(this);
    setParts(receiver_, sender_);
    TQX_CHECK(startBehavior());
    // A channel that is not open answers false here; that is no error.
    channel_->stop();
    TQX_CHECK(channel_->setCB(this));
    // Last, because starting the sender enables the channel: from here on connection events can
    // come, and the chart, both parts and the callback must be in place for them.
    TQX_CHECK(sender_->startBehavior());
}

// Detaching comes first so that the channel adds no more events. All three objects are then
// quiesced before either part is deleted, since a step of the context calls into both.
CSpdCommunicationChannelContext::~CSpdCommunicationChannelContext() {
    detach();
    quiesce(this);
    quiesce(sender_);
    quiesce(receiver_);
    delete sender_;
    delete receiver_;
}

void CSpdCommunicationChannelContext::closePort(CProtokollPort* port) { removePort(port); }

void CSpdCommunicationChannelContext::detach() {
    // The exchange lets only the first call reach the channel, so the destructor may follow an
    // earlier detach.
    if (detached_.exchange(true)) return;
    channel_->removeCB(this);
}

bool CSpdCommunicationChannelContext::enable() { return !isDetached() && channel_->start(); }
bool CSpdCommunicationChannelContext::disable() { return !isDetached() && channel_->stop(); }

bool CSpdCommunicationChannelContext::receive(char* buffer, int32_t count) {
    return !isDetached() && channel_->receive(count, buffer);
}

bool CSpdCommunicationChannelContext::send(const char* data, int32_t count) {
    return !isDetached() && channel_->send(count, data);
}

// The tunnel limit needs both the tunnel's number and a range of this context that holds it; the
// same number arriving at another context gets the ordinary limit.
uint32_t CSpdCommunicationChannelContext::getMaxHeaderLength(uint8_t port) const {
    return port == kTunnelPort && ownsPort(kTunnelPort) ? kMaxTunnelHeaderLength : kMaxHeaderLength;
}

// Takes over the event: it is either queued or, once detached, deleted here.
void CSpdCommunicationChannelContext::post(IExfEvent* event) {
    if (isDetached()) {
        delete event;
        return;
    }
    OMReactive::post(event);
}

// Must run on the context's thread. For example, a header completes, the receiver asks for the
// payload, and the channel has it already: onReceived parks the count, and the loop delivers it
// after the header's dispatch has returned, so the statecharts are not entered again in the middle
// of a transition. The previous tStepping is put back at the end, because a step of another
// context may be under way further up the stack.
template <typename F>
void CSpdCommunicationChannelContext::step(F&& first) {
    if (isDetached()) return;
    CSpdCommunicationChannelContext* const outer = tStepping;
    tStepping = this;
    inlineCompletions_ = 0;
    first();
    // What the channel completed at once (from its read-ahead, or a send the
    // socket took whole) goes on in this step, in the order the statecharts
    // asked for it.
    while (!isDetached() && (inlineReceived_ >= 0 || inlineSent_ >= 0)) {
        // The slot is emptied before the call, since the receiver's next request may fill it again
        // during the call.
        if (inlineReceived_ >= 0) receiver_->onCommunicationChannelReceived(std::exchange(inlineReceived_, -1));
        if (inlineSent_ >= 0 && !isDetached()) sender_->onCommunicationChannelSent(std::exchange(inlineSent_, -1));
    }
    inlineReceived_ = -1;
    inlineSent_ = -1;
    tStepping = outer;
}

// tStepping is thread-local, so a callback on another thread does not find this context there and
// goes through the queue; that is why the inline fields need no lock. After 256 completions in one
// step the next is queued too, which lets other events of the thread have their turn.
bool CSpdCommunicationChannelContext::takesInline() {
    if (tStepping != this || inlineCompletions_ >= kMaxInlineCompletions) return false;
    ++inlineCompletions_;
    return true;
}

// Connects and disconnects are queued even inside a step, so the statecharts see them only after
// the running step has ended.
void CSpdCommunicationChannelContext::onConnected() { post(new evSPDCommunicationChannelConnected()); }
void CSpdCommunicationChannelContext::onDisconnected() { post(new evSPDCommunicationChannelDisconnected()); }
void CSpdCommunicationChannelContext::onReceived(int32_t count) {
    if (takesInline()) {
        inlineReceived_ = count;
        return;
    }
    post(new evSPDCommunicationChannelReceived(count));
}

void CSpdCommunicationChannelContext::onSent(int32_t count) {
    if (takesInline()) {
        inlineSent_ = count;
        return;
    }
    post(new evSPDCommunicationChannelSent(count));
}
void CSpdCommunicationChannelContext::onTransmissionError() { post(new evSPDCommunicationChannelTransmissionError()); }

}  // namespace SPDS
