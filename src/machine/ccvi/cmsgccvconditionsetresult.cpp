#include "ccvi/cmsgccvconditionsetresult.h"

#include "ccvi/conditionitems.h"
#include "ccvi/ccvitrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace CCVI {

TQX_MSGI_DEFINE_POOL(CMsgCCVConditionSetResult, 8, "ccvi\\defaultconfig\\cmsgccvconditionsetresult")

CMsgCCVConditionSetResult::CMsgCCVConditionSetResult(const std::string& conditionName, bool ok)
    : conditionName_(conditionName), ok_(ok) {}

void CMsgCCVConditionSetResult::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> conditionNameAttribute("ConditionName", &conditionName_, true);
    context.addSimpleAttribute(conditionNameAttribute);
    SERI::CSimpleAttribute<bool> okAttribute("Ok", &ok_, true);
    context.addSimpleAttribute(okAttribute);
}

void CMsgCCVConditionSetResult::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVConditionSetResultReceiver*>(receiver)->onMsgCCVConditionSetResult(this);
}

MSGI::IMsgChannel& CMsgCCVConditionSetResult::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVConditionSetResult");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVConditionSetResult::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVConditionSetResult::creator(bool pooled) { return create(pooled); }

void CMsgCCVConditionSetResult::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVConditionSetResult", &CMsgCCVConditionSetResult::creator);
}

uint32_t CMsgCCVConditionSetResult::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVConditionSetResult::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::CMsgCCVConditionSetResultSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::send(const std::string& conditionName, bool ok) {
    return MSGI::IMsgSender::send(new CMsgCCVConditionSetResult(conditionName, ok));
}

CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver::CMsgCCVConditionSetResultReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVConditionSetResult::channel();
}  // namespace

}  // namespace CCVI
