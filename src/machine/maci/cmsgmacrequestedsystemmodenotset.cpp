#include "maci/cmsgmacrequestedsystemmodenotset.h"

#include "maci/modetrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACRequestedSystemModeNotSet, 8, "maci\\defaultconfig\\cmsgmacrequestedsystemmodenotset")

CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSet(int32_t runMode, int32_t subMode)
    : runMode_(runMode), subMode_(subMode) {}

void CMsgMACRequestedSystemModeNotSet::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> runModeAttribute("RunMode", &runMode_, true);
    context.addSimpleAttribute(runModeAttribute);
    SERI::CSimpleAttribute<int32_t> subModeAttribute("SubMode", &subMode_, true);
    context.addSimpleAttribute(subModeAttribute);
}

void CMsgMACRequestedSystemModeNotSet::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, getRunMode(), getSubMode());
}

void CMsgMACRequestedSystemModeNotSet::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACRequestedSystemModeNotSetReceiver*>(receiver)->onMsgMACRequestedSystemModeNotSet(this);
}

MSGI::IMsgChannel& CMsgMACRequestedSystemModeNotSet::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACRequestedSystemModeNotSet");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACRequestedSystemModeNotSet::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACRequestedSystemModeNotSet::creator(bool pooled) { return create(pooled); }

void CMsgMACRequestedSystemModeNotSet::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACRequestedSystemModeNotSet",
                                                  &CMsgMACRequestedSystemModeNotSet::creator);
}

uint32_t CMsgMACRequestedSystemModeNotSet::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACRequestedSystemModeNotSet::getSenderCount() { return channel().getSenderCount(); }

CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender::CMsgMACRequestedSystemModeNotSetSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender::send(int32_t runMode,
                                                                                        int32_t subMode) {
    return MSGI::IMsgSender::send(new CMsgMACRequestedSystemModeNotSet(runMode, subMode));
}

CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver::CMsgMACRequestedSystemModeNotSetReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACRequestedSystemModeNotSet::channel();
}  // namespace

}  // namespace MACI
