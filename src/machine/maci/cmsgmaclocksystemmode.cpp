#include "maci/cmsgmaclocksystemmode.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACLockSystemMode, 64, "maci\\defaultconfig\\cmsgmaclocksystemmode")

CMsgMACLockSystemMode::CMsgMACLockSystemMode(bool lock) : lock_(lock) {}

void CMsgMACLockSystemMode::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<bool> lockAttribute("Lock", &lock_, true);
    context.addSimpleAttribute(lockAttribute);
}

void CMsgMACLockSystemMode::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACLockSystemModeReceiver*>(receiver)->onMsgMACLockSystemMode(this);
}

MSGI::IMsgChannel& CMsgMACLockSystemMode::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACLockSystemMode");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACLockSystemMode::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACLockSystemMode::creator(bool pooled) { return create(pooled); }

void CMsgMACLockSystemMode::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACLockSystemMode", &CMsgMACLockSystemMode::creator);
}

uint32_t CMsgMACLockSystemMode::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACLockSystemMode::getSenderCount() { return channel().getSenderCount(); }

CMsgMACLockSystemMode::CMsgMACLockSystemModeSender::CMsgMACLockSystemModeSender() : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACLockSystemMode::CMsgMACLockSystemModeSender::send(bool lock) {
    return MSGI::IMsgSender::send(new CMsgMACLockSystemMode(lock));
}

CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver::CMsgMACLockSystemModeReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACLockSystemMode::channel();
}  // namespace

CMsgMACLockSystemMode::CLockSystemMode::CLockSystemMode() { send(true); }

CMsgMACLockSystemMode::CLockSystemMode::~CLockSystemMode() { send(false); }

}  // namespace MACI
