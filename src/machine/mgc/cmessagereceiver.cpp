#include "mgc/cmessagereceiver.h"

#include "fatal/assertionfailed.h"
#include "mgc/attributexml.h"
#include "mgc/mgcevents.h"
#include "mgc/mgctrace.h"
#include "msgi/imessage.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "spdi/iprotokollport.h"

namespace MGC {

CMessageReceiver::CReceiver::CReceiver(MSGI::IMsgChannel* channel, const std::string& className,
                                       CMessageReceiver* owner)
    : IMsgReceiver(channel), className_(className), owner_(owner) {}

// A class delivered by key is copied for every key.
void CMessageReceiver::CReceiver::attach() {
    if (!getChannel()->followEveryKey(this, true)) attachToChannel(getChannel());
    attached_ = true;
}

void CMessageReceiver::CReceiver::detach() {
    if (!getChannel()->followEveryKey(this, false)) detachFromChannel();
    attached_ = false;
}

void CMessageReceiver::CReceiver::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexAttribute message("Message", &current_, &MSGI::IMsgFactoryNotPooled::instance());
    context.addComplexAttribute(message);
    SERI::CSimpleAttribute<int32_t> id("MessageId", &messageId_, true);
    context.addSimpleAttribute(id);
}

void CMessageReceiver::CReceiver::receive(MSGI::IMessage* message) {
    if (!message->isCopiedToHosts()) return;
    current_ = message;
    messageId_ = static_cast<int32_t>(message->getSerialNumber());
    std::string text;
    writeAttributes(*this, text);
    current_ = nullptr;
    owner_->sendCopy(text);
}

CMessageReceiver::CMessageReceiver(OMThread* thread) {
    setThread(thread);
    using C = CMessageReceiver;
    // Records that came while the behaviour had not started yet are served
    // once it has.
    auto initialized = chart_.leaf("initialized").entry([](C& o) {
        // A failure posted before the start was not consumed: the next one posts again.
        o.failedWaiting_.taken();
        if (o.port_.get() == nullptr) return;
        o.receivedWaiting_.taken();
        o.receivedWaiting_.post<evMGCReceiverSerialProtokollReceived>(o);
    });
    chart_.on<evMGCReceiverSerialProtokollReceived>(initialized).action(&C::readRecords);
    chart_.on<evMGCReceiverSerialProtokollSent>(initialized).action([](C& o) { o.sentWaiting_.taken(); });
    chart_.on<evMGCReceiverSerialProtokollConnectionFailed>(initialized).action([](C& o) { o.failedWaiting_.taken(); });
    setRootState(chart_.getRoot());
}

CMessageReceiver::~CMessageReceiver() {
    for (auto& [name, receiver] : receivers_) receiver->detach();
    for (auto& [name, receiver] : receivers_) delete receiver;
    receivers_.clear();
    setRootState(nullptr);
}

bool CMessageReceiver::openPort(SPDI::ISerialProtokollMGR* protocol) { return port_.open(kPort, this, protocol); }

void CMessageReceiver::closePort() { port_.close(); }

// A failure changes nothing here: one waiting event stands for every failure since, so a burst of
// stream errors while the thread is busy does not drain its small pool.
void CMessageReceiver::onConnectionFailed() {
    failedWaiting_.post<evMGCReceiverSerialProtokollConnectionFailed>(*this);
}
void CMessageReceiver::onStreamError() { onConnectionFailed(); }
// One waiting Received event serves every record that came before it is taken, so a burst of
// subscriptions does not drain its small pool.
void CMessageReceiver::onReceived() { receivedWaiting_.post<evMGCReceiverSerialProtokollReceived>(*this); }
// The Sent event is consumed without action: one waiting stands for every copy sent since, so a
// burst of copies (a class sent on every key) does not drain its small pool.
void CMessageReceiver::onSent() { sentWaiting_.post<evMGCReceiverSerialProtokollSent>(*this); }

void CMessageReceiver::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<bool> registration("Register", &register_, true);
    context.addSimpleAttribute(registration);
    SERI::CSimpleAttribute<std::string> name("MessageName", &messageName_, true);
    context.addSimpleAttribute(name);
}

void CMessageReceiver::readRecords() {
    TQX_CHECK(port_.get() != nullptr);
    // Records that come from now on post a new event.
    receivedWaiting_.taken();
    std::string request;
    while (takeRecord(*port_.get(), request)) process(request);
}

void CMessageReceiver::process(const std::string& request) {
    register_ = false;
    messageName_.clear();
    if (readAttributes(*this, request) != SERI::IStreamer::eGood) {
        trace(TCSI::TL_ERROR, "Subscription not read: " + request.substr(0, 80));
        return;
    }
    MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::instance().findCreator(messageName_);
    if (creator == nullptr) {
        trace(TCSI::TL_ERROR, "No message class of that name: " + messageName_);
        return;
    }
    CReceiver* receiver = findReceiver(messageName_);
    if (receiver == nullptr) {
        // A message of the class shows its channel, its name and whether a host may have copies.
        MSGI::IMessage* message = creator(false);
        message->addRef();
        const bool copied = message->isCopiedToHosts();
        if (copied) receiver = new CReceiver(message->getChannel(), message->getClassName(), this);
        message->release();
        if (!copied) {
            trace(TCSI::TL_ERROR, "Messages of that class are not copied to a host: " + messageName_);
            return;
        }
        receivers_[messageName_] = receiver;
    }
    if (register_) {
        receiver->attach();
    } else {
        receiver->detach();
    }
}

CMessageReceiver::CReceiver* CMessageReceiver::findReceiver(const std::string& className) const {
    auto found = receivers_.find(className);
    return found != receivers_.end() ? found->second : nullptr;
}

void CMessageReceiver::sendCopy(const std::string& text) {
    if (port_.get() != nullptr) sendRecord(*port_.get(), text);
}

}  // namespace MGC
