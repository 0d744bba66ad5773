#include "ccvi/cmsgccvcheckandassertconditionset.h"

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

TQX_MSGI_DEFINE_POOL(CMsgCCVCheckAndAssertConditionSet, 8, "ccvi\\defaultconfig\\cmsgccvcheckandassertconditionset")

CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSet(const std::string& conditionName, bool query)
    : conditionName_(conditionName), query_(query) {}

void CMsgCCVCheckAndAssertConditionSet::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> conditionNameAttribute("ConditionName", &conditionName_, true);
    context.addSimpleAttribute(conditionNameAttribute);
    SERI::CSimpleOptionalAttribute<bool> queryAttribute("Query", &query_, false);
    context.addSimpleAttribute(queryAttribute);
}

void CMsgCCVCheckAndAssertConditionSet::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVCheckAndAssertConditionSetReceiver*>(receiver)->onMsgCCVCheckAndAssertConditionSet(this);
}

MSGI::IMsgChannel& CMsgCCVCheckAndAssertConditionSet::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVCheckAndAssertConditionSet");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVCheckAndAssertConditionSet::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVCheckAndAssertConditionSet::creator(bool pooled) { return create(pooled); }

void CMsgCCVCheckAndAssertConditionSet::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVCheckAndAssertConditionSet",
                                                  &CMsgCCVCheckAndAssertConditionSet::creator);
}

uint32_t CMsgCCVCheckAndAssertConditionSet::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVCheckAndAssertConditionSet::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender::CMsgCCVCheckAndAssertConditionSetSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender::send(
    const std::string& conditionName, bool query) {
    return MSGI::IMsgSender::send(new CMsgCCVCheckAndAssertConditionSet(conditionName, query));
}

CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver::
    CMsgCCVCheckAndAssertConditionSetReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVCheckAndAssertConditionSet::channel();
}  // namespace

}  // namespace CCVI
