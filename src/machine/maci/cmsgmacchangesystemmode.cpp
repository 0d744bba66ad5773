#include "maci/cmsgmacchangesystemmode.h"

#include "maci/modetrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACChangeSystemMode, 32, "maci\\defaultconfig\\cmsgmacchangesystemmode")

CMsgMACChangeSystemMode::CMsgMACChangeSystemMode(int32_t runMode, int32_t subMode)
    : runMode_(runMode), subMode_(subMode) {}

void CMsgMACChangeSystemMode::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> runModeAttribute("RunMode", &runMode_, true);
    context.addSimpleAttribute(runModeAttribute);
    SERI::CSimpleAttribute<int32_t> subModeAttribute("SubMode", &subMode_, true);
    context.addSimpleAttribute(subModeAttribute);
}

void CMsgMACChangeSystemMode::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, getRunMode(), getSubMode());
}

void CMsgMACChangeSystemMode::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACChangeSystemModeReceiver*>(receiver)->onMsgMACChangeSystemMode(this);
}

MSGI::IMsgChannel& CMsgMACChangeSystemMode::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACChangeSystemMode");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACChangeSystemMode::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACChangeSystemMode::creator(bool pooled) { return create(pooled); }

void CMsgMACChangeSystemMode::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACChangeSystemMode", &CMsgMACChangeSystemMode::creator);
}

uint32_t CMsgMACChangeSystemMode::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACChangeSystemMode::getSenderCount() { return channel().getSenderCount(); }

CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender::CMsgMACChangeSystemModeSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender::send(int32_t runMode, int32_t subMode) {
    return MSGI::IMsgSender::send(new CMsgMACChangeSystemMode(runMode, subMode));
}

CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver::CMsgMACChangeSystemModeReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACChangeSystemMode::channel();
}  // namespace

}  // namespace MACI
