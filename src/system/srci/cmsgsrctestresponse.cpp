#include "srci/cmsgsrctestresponse.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace SRCI {

TQX_MSGI_DEFINE_POOL(CMsgSRCTestResponse, 8, "srci\\defaultconfig\\cmsgsrctestresponse")

void CMsgSRCTestResponse::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<uint32_t> attribute("Response", &response_, true);
    context.addSimpleAttribute(attribute);
}

void CMsgSRCTestResponse::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgSRCTestResponseReceiver*>(receiver)->onMsgSRCTestResponse(this);
}

MSGI::IMsgChannel& CMsgSRCTestResponse::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgSRCTestResponse");
    return *channel;
}

MSGI::IMsgChannel* CMsgSRCTestResponse::getChannel() { return &channel(); }

MSGI::IMessage* CMsgSRCTestResponse::creator(bool pooled) { return create(pooled); }

void CMsgSRCTestResponse::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgSRCTestResponse", &CMsgSRCTestResponse::creator);
}

CMsgSRCTestResponse::CMsgSRCTestResponseSender::CMsgSRCTestResponseSender() : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgSRCTestResponse::CMsgSRCTestResponseSender::send(uint32_t response) {
    return MSGI::IMsgSender::send(new CMsgSRCTestResponse(response));
}

CMsgSRCTestResponse::CMsgSRCTestResponseReceiver::CMsgSRCTestResponseReceiver() : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgSRCTestResponse::channel();
}  // namespace

}  // namespace SRCI
