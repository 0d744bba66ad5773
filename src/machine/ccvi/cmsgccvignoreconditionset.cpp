#include "ccvi/cmsgccvignoreconditionset.h"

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

TQX_MSGI_DEFINE_POOL(CMsgCCVIgnoreConditionSet, 8, "ccvi\\defaultconfig\\cmsgccvignoreconditionset")

CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSet(const std::string& conditionName)
    : conditionName_(conditionName) {}

void CMsgCCVIgnoreConditionSet::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> conditionNameAttribute("ConditionName", &conditionName_, true);
    context.addSimpleAttribute(conditionNameAttribute);
}

void CMsgCCVIgnoreConditionSet::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVIgnoreConditionSetReceiver*>(receiver)->onMsgCCVIgnoreConditionSet(this);
}

MSGI::IMsgChannel& CMsgCCVIgnoreConditionSet::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVIgnoreConditionSet");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVIgnoreConditionSet::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVIgnoreConditionSet::creator(bool pooled) { return create(pooled); }

void CMsgCCVIgnoreConditionSet::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVIgnoreConditionSet", &CMsgCCVIgnoreConditionSet::creator);
}

uint32_t CMsgCCVIgnoreConditionSet::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVIgnoreConditionSet::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender::CMsgCCVIgnoreConditionSetSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender::send(const std::string& conditionName) {
    return MSGI::IMsgSender::send(new CMsgCCVIgnoreConditionSet(conditionName));
}

CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetReceiver::CMsgCCVIgnoreConditionSetReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVIgnoreConditionSet::channel();
}  // namespace

}  // namespace CCVI
