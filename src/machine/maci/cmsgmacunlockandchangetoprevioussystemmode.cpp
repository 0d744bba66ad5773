#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACUnlockAndChangeToPreviousSystemMode, 32,
                     "maci\\defaultconfig\\cmsgmacunlockandchangetoprevioussystemmode")

void CMsgMACUnlockAndChangeToPreviousSystemMode::describeAttributes(SERI::ISerContext& context) { (void)context; }

void CMsgMACUnlockAndChangeToPreviousSystemMode::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACUnlockAndChangeToPreviousSystemModeReceiver*>(receiver)
        ->onMsgMACUnlockAndChangeToPreviousSystemMode(this);
}

MSGI::IMsgChannel& CMsgMACUnlockAndChangeToPreviousSystemMode::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACUnlockAndChangeToPreviousSystemMode");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACUnlockAndChangeToPreviousSystemMode::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACUnlockAndChangeToPreviousSystemMode::creator(bool pooled) { return create(pooled); }

void CMsgMACUnlockAndChangeToPreviousSystemMode::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACUnlockAndChangeToPreviousSystemMode",
                                                  &CMsgMACUnlockAndChangeToPreviousSystemMode::creator);
}

uint32_t CMsgMACUnlockAndChangeToPreviousSystemMode::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACUnlockAndChangeToPreviousSystemMode::getSenderCount() { return channel().getSenderCount(); }

CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender::
    CMsgMACUnlockAndChangeToPreviousSystemModeSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender::send() {
    return MSGI::IMsgSender::send(new CMsgMACUnlockAndChangeToPreviousSystemMode());
}

CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeReceiver::
    CMsgMACUnlockAndChangeToPreviousSystemModeReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACUnlockAndChangeToPreviousSystemMode::channel();
}  // namespace

}  // namespace MACI
