#include "maci/cmsgmacchangetoprevioussystemmode.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACChangeToPreviousSystemMode, 32, "maci\\defaultconfig\\cmsgmacchangetoprevioussystemmode")

void CMsgMACChangeToPreviousSystemMode::describeAttributes(SERI::ISerContext& context) { (void)context; }

void CMsgMACChangeToPreviousSystemMode::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACChangeToPreviousSystemModeReceiver*>(receiver)->onMsgMACChangeToPreviousSystemMode(this);
}

MSGI::IMsgChannel& CMsgMACChangeToPreviousSystemMode::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACChangeToPreviousSystemMode");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACChangeToPreviousSystemMode::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACChangeToPreviousSystemMode::creator(bool pooled) { return create(pooled); }

void CMsgMACChangeToPreviousSystemMode::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACChangeToPreviousSystemMode",
                                                  &CMsgMACChangeToPreviousSystemMode::creator);
}

uint32_t CMsgMACChangeToPreviousSystemMode::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACChangeToPreviousSystemMode::getSenderCount() { return channel().getSenderCount(); }

CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeSender::CMsgMACChangeToPreviousSystemModeSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeSender::send() {
    return MSGI::IMsgSender::send(new CMsgMACChangeToPreviousSystemMode());
}

CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver::
    CMsgMACChangeToPreviousSystemModeReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACChangeToPreviousSystemMode::channel();
}  // namespace

}  // namespace MACI
