#include "srci/cmsgsrctestuserconfirmed.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace SRCI {

TQX_MSGI_DEFINE_POOL(CMsgSRCTestUserConfirmed, 8, "srci\\defaultconfig\\cmsgsrctestuserconfirmed")

void CMsgSRCTestUserConfirmed::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> attribute("Confirmation", &confirmation_, true);
    context.addSimpleAttribute(attribute);
}

void CMsgSRCTestUserConfirmed::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgSRCTestUserConfirmedReceiver*>(receiver)->onMsgSRCTestUserConfirmed(this);
}

MSGI::IMsgChannel& CMsgSRCTestUserConfirmed::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgSRCTestUserConfirmed");
    return *channel;
}

MSGI::IMsgChannel* CMsgSRCTestUserConfirmed::getChannel() { return &channel(); }

MSGI::IMessage* CMsgSRCTestUserConfirmed::creator(bool pooled) { return create(pooled); }

void CMsgSRCTestUserConfirmed::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgSRCTestUserConfirmed", &CMsgSRCTestUserConfirmed::creator);
}

CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender::CMsgSRCTestUserConfirmedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender::send(int32_t confirmation) {
    return MSGI::IMsgSender::send(new CMsgSRCTestUserConfirmed(confirmation));
}

CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver::CMsgSRCTestUserConfirmedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgSRCTestUserConfirmed::channel();
}  // namespace

}  // namespace SRCI
