#include "spds/cspdcommunicationchannelcontext.h"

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

// Takes back the object's timeouts and queued events and waits for a dispatch
// to it under way, so that it may be deleted from another thread.
void quiesce(OMReactive* reactive) {
    if (OMTimerManager* timers = OMTimerManager::instance()) timers->cancelTimeoutsOf(reactive);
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
        if (o.isDetached()) return;
        o.receiver_->onCommunicationChannelConnected();
        o.sender_->onCommunicationChannelConnected();
    });
    chart_.on<evSPDCommunicationChannelDisconnected>(started).action([](C& o) {
        if (o.isDetached()) return;
        o.receiver_->onCommunicationChannelDisconnected();
        o.sender_->onCommunicationChannelDisconnected();
    });
    chart_.on<evSPDCommunicationChannelReceived>(started).action([](C& o, evSPDCommunicationChannelReceived& e) {
        if (!o.isDetached()) o.receiver_->onCommunicationChannelReceived(e.count);
    });
    chart_.on<evSPDCommunicationChannelSent>(started).action([](C& o, evSPDCommunicationChannelSent& e) {
        if (!o.isDetached()) o.sender_->onCommunicationChannelSent(e.count);
    });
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
    TQX_CHECK(sender_->startBehavior());
}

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

uint32_t CSpdCommunicationChannelContext::getMaxHeaderLength(uint8_t port) const {
    return port == kTunnelPort && ownsPort(kTunnelPort) ? kMaxTunnelHeaderLength : kMaxHeaderLength;
}

void CSpdCommunicationChannelContext::post(IExfEvent* event) {
    if (isDetached()) {
        delete event;
        return;
    }
    OMReactive::post(event);
}

void CSpdCommunicationChannelContext::onConnected() { post(new evSPDCommunicationChannelConnected()); }
void CSpdCommunicationChannelContext::onDisconnected() { post(new evSPDCommunicationChannelDisconnected()); }
void CSpdCommunicationChannelContext::onReceived(int32_t count) { post(new evSPDCommunicationChannelReceived(count)); }
void CSpdCommunicationChannelContext::onSent(int32_t count) { post(new evSPDCommunicationChannelSent(count)); }
void CSpdCommunicationChannelContext::onTransmissionError() { post(new evSPDCommunicationChannelTransmissionError()); }

}  // namespace SPDS
