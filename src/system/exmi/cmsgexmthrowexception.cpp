#include "exmi/cmsgexmthrowexception.h"

#include "exmi/ctqx_info.h"
#include "exmi/iexmmgr.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace EXMI {

TQX_MSGI_DEFINE_POOL(CMsgEXMThrowException, 8, "exmi\\defaultconfig\\cmsgexmthrowexception")

CMsgEXMThrowException::CMsgEXMThrowException(int32_t type, int32_t severity, const std::string& text)
    : id_(type), severity_(severity), info_(text) {}

void CMsgEXMThrowException::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> id("ID", &id_, true);
    context.addSimpleAttribute(id);
    SERI::CSimpleAttribute<int32_t> severity("Severity", &severity_, true);
    context.addSimpleAttribute(severity);
    SERI::CSimpleAttribute<std::string> info("Info", &info_, true);
    context.addSimpleAttribute(info);
}

void CMsgEXMThrowException::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<Receiver*>(receiver)->onMsgEXMThrowException(this);
}

MSGI::IMsgChannel& CMsgEXMThrowException::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgEXMThrowException");
    return *channel;
}

MSGI::IMsgChannel* CMsgEXMThrowException::getChannel() { return &channel(); }

bool CMsgEXMThrowException::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    if (IExmMGR* manager = IExmMGR::instance()) {
        manager->throwException(new CTQX_Info(id_, severity_, info_.c_str()));
    }
    return IMessage::deliver(list, target);
}

MSGI::IMessage* CMsgEXMThrowException::creator(bool pooled) { return create(pooled); }

void CMsgEXMThrowException::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgEXMThrowException", &CMsgEXMThrowException::creator);
}

CMsgEXMThrowException::Sender::Sender() : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgEXMThrowException::Sender::send(int32_t type, int32_t severity, const std::string& text) {
    return MSGI::IMsgSender::send(new CMsgEXMThrowException(type, severity, text));
}

CMsgEXMThrowException::Receiver::Receiver() : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgEXMThrowException::channel();
}  // namespace

}  // namespace EXMI
