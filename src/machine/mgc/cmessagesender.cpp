#include "mgc/cmessagesender.h"

#include "fatal/assertionfailed.h"
#include "mgc/attributexml.h"
#include "mgc/mgcevents.h"
#include "mgc/mgctrace.h"
#include "msgi/imessage.h"
#include "msgi/imsgfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "spdi/iprotokollport.h"

namespace MGC {

void CMessageSender::CReply::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> id("MessageId", &messageId, true);
    context.addSimpleAttribute(id);
    SERI::CSimpleAttribute<std::string> name("MessageName", &messageName, true);
    context.addSimpleAttribute(name);
}

CMessageSender::CMessageSender(OMThread* thread) {
    setThread(thread);
    using C = CMessageSender;
    // Records that came while the behaviour had not started yet are served
    // once it has.
    auto initialized = chart_.leaf("initialized").entry([](C& o) {
        // A failure posted before the start was not consumed: the next one posts again.
        o.failedWaiting_.taken();
        if (o.port_.get() == nullptr) return;
        o.receivedWaiting_.taken();
        o.receivedWaiting_.post<evMGCSenderSerialProtokollReceived>(o);
    });
    chart_.on<evMGCSenderSerialProtokollReceived>(initialized).action(&C::readRecords);
    chart_.on<evMGCSenderSerialProtokollSent>(initialized).action([](C& o) { o.sentWaiting_.taken(); });
    chart_.on<evMGCSenderSerialProtokollConnectionFailed>(initialized).action([](C& o) { o.failedWaiting_.taken(); });
    setRootState(chart_.getRoot());
}

CMessageSender::~CMessageSender() { setRootState(nullptr); }

bool CMessageSender::openPort(SPDI::ISerialProtokollMGR* protocol) { return port_.open(kPort, this, protocol); }

void CMessageSender::closePort() { port_.close(); }

// A failure changes nothing here: one waiting event stands for every failure since, so a burst of
// stream errors while the thread is busy does not drain its small pool.
void CMessageSender::onConnectionFailed() { failedWaiting_.post<evMGCSenderSerialProtokollConnectionFailed>(*this); }
void CMessageSender::onStreamError() { onConnectionFailed(); }
// One waiting Received event serves every record that came before it is taken, and one waiting
// Sent event stands for every reply sent since, so a burst of requests does not drain their small
// pools.
void CMessageSender::onReceived() { receivedWaiting_.post<evMGCSenderSerialProtokollReceived>(*this); }
void CMessageSender::onSent() { sentWaiting_.post<evMGCSenderSerialProtokollSent>(*this); }

void CMessageSender::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexAttribute message("Message", &message_, &MSGI::IMsgFactoryNotPooled::instance());
    context.addComplexAttribute(message);
}

void CMessageSender::readRecords() {
    TQX_CHECK(port_.get() != nullptr);
    // Records that come from now on post a new event.
    receivedWaiting_.taken();
    std::string request;
    while (takeRecord(*port_.get(), request)) sendRecord(*port_.get(), process(request));
}

std::string CMessageSender::process(const std::string& request) {
    message_ = nullptr;
    const int32_t state = readAttributes(*this, request);
    auto* message = dynamic_cast<MSGI::IMessage*>(message_);
    if (message == nullptr && message_ != nullptr) delete message_;  // not a message: cannot be made by this factory
    if (message != nullptr) message->addRef();
    if (message != nullptr) {
        // Part of the fields unread, or the message lacks what it cannot do without: nothing is sent.
        std::string refusal;
        if (state != SERI::IStreamer::eGood) {
            refusal = std::string("Request not read, nothing sent: ") + message->getClassName();
        } else if (const char* missing = message->getMissingAttribute()) {
            refusal = std::string("Request without \"") + missing + "\", nothing sent: " + message->getClassName();
        } else {
            refusal = message->getRefusalLine();
        }
        if (!refusal.empty()) {
            trace(TCSI::TL_ERROR, refusal);
            message->release();
            message = nullptr;
        }
    }
    message_ = message;

    std::string reply;
    writeAttributes(*this, reply);
    if (message != nullptr) {
        CSender sender(message->getChannel());
        sender.messageId = static_cast<int32_t>(sender.send(message));
        sender.messageName = message->getClassName();
        writeAttributes(sender, reply);
        message_ = nullptr;
        message->release();
    } else {
        CReply none;
        writeAttributes(none, reply);
    }
    return reply;
}

}  // namespace MGC
