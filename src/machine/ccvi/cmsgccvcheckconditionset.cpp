#include "ccvi/cmsgccvcheckconditionset.h"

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

TQX_MSGI_DEFINE_POOL(CMsgCCVCheckConditionSet, 8, "ccvi\\defaultconfig\\cmsgccvcheckconditionset")

CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSet(const std::string& conditionName, bool query)
    : conditionName_(conditionName), query_(query) {}

void CMsgCCVCheckConditionSet::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> conditionNameAttribute("ConditionName", &conditionName_, true);
    context.addSimpleAttribute(conditionNameAttribute);
    SERI::CSimpleOptionalAttribute<bool> queryAttribute("Query", &query_, false);
    context.addSimpleAttribute(queryAttribute);
}

void CMsgCCVCheckConditionSet::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVCheckConditionSetReceiver*>(receiver)->onMsgCCVCheckConditionSet(this);
}

MSGI::IMsgChannel& CMsgCCVCheckConditionSet::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVCheckConditionSet");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVCheckConditionSet::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVCheckConditionSet::creator(bool pooled) { return create(pooled); }

void CMsgCCVCheckConditionSet::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVCheckConditionSet", &CMsgCCVCheckConditionSet::creator);
}

uint32_t CMsgCCVCheckConditionSet::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVCheckConditionSet::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender::CMsgCCVCheckConditionSetSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender::send(const std::string& conditionName, bool query) {
    return MSGI::IMsgSender::send(new CMsgCCVCheckConditionSet(conditionName, query));
}

CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver::CMsgCCVCheckConditionSetReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVCheckConditionSet::channel();
}  // namespace

}  // namespace CCVI
