#include "umsi/cmsgumsdisablestartresult.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace UMSI {

TQX_MSGI_DEFINE_POOL(CMsgUMSDisableStartResult, 8, "umsi\\defaultconfig\\cmsgumsdisablestartresult")

void CMsgUMSDisableStartResult::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> state("State", &state_, true);
    context.addSimpleAttribute(state);
    SERI::CSimpleAttribute<int32_t> id("Id", &id_, true);
    context.addSimpleAttribute(id);
}

void CMsgUMSDisableStartResult::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgUMSDisableStartResultReceiver*>(receiver)->onMsgUMSDisableStartResult(*this);
}

MSGI::IMsgChannel& CMsgUMSDisableStartResult::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgUMSDisableStartResult");
    return *channel;
}

MSGI::IMsgChannel* CMsgUMSDisableStartResult::getChannel() { return &channel(); }

MSGI::IMessage* CMsgUMSDisableStartResult::creator(bool pooled) { return create(pooled); }

void CMsgUMSDisableStartResult::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgUMSDisableStartResult", &CMsgUMSDisableStartResult::creator);
}

uint32_t CMsgUMSDisableStartResult::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgUMSDisableStartResult::getSenderCount() { return channel().getSenderCount(); }

CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender::CMsgUMSDisableStartResultSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender::send(int32_t state, int32_t id) {
    return MSGI::IMsgSender::send(new CMsgUMSDisableStartResult(state, id));
}

CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver::CMsgUMSDisableStartResultReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgUMSDisableStartResult::channel();
}  // namespace

}  // namespace UMSI
