#include "maci/cmsgmacpreparemodechange.h"

#include "maci/modetrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACPrepareModeChange, 8, "maci\\defaultconfig\\cmsgmacpreparemodechange")

CMsgMACPrepareModeChange::CMsgMACPrepareModeChange(SYMI::CConfirmationTokenPtr token, int32_t runMode, int32_t subMode)
    : token_(token), runMode_(runMode), subMode_(subMode) {}

void CMsgMACPrepareModeChange::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> runModeAttribute("RunMode", &runMode_, true);
    context.addSimpleAttribute(runModeAttribute);
    SERI::CSimpleAttribute<int32_t> subModeAttribute("SubMode", &subMode_, true);
    context.addSimpleAttribute(subModeAttribute);
}

void CMsgMACPrepareModeChange::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, getRunMode(), getSubMode());
}

void CMsgMACPrepareModeChange::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACPrepareModeChangeReceiver*>(receiver)->onMsgMACPrepareModeChange(this);
}

MSGI::IMsgChannel& CMsgMACPrepareModeChange::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACPrepareModeChange");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACPrepareModeChange::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACPrepareModeChange::creator(bool pooled) { return create(pooled); }

void CMsgMACPrepareModeChange::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACPrepareModeChange", &CMsgMACPrepareModeChange::creator);
}

uint32_t CMsgMACPrepareModeChange::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACPrepareModeChange::getSenderCount() { return channel().getSenderCount(); }

CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender::CMsgMACPrepareModeChangeSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender::send(SYMI::CConfirmationTokenPtr token,
                                                                        int32_t runMode, int32_t subMode) {
    return MSGI::IMsgSender::send(new CMsgMACPrepareModeChange(token, runMode, subMode));
}

CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeReceiver::CMsgMACPrepareModeChangeReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACPrepareModeChange::channel();
}  // namespace

}  // namespace MACI
