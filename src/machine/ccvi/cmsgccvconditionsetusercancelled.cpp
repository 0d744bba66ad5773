#include "ccvi/cmsgccvconditionsetusercancelled.h"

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

TQX_MSGI_DEFINE_POOL(CMsgCCVConditionSetUserCancelled, 8, "ccvi\\defaultconfig\\cmsgccvconditionsetusercancelled")

CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelled(const std::string& conditionName)
    : conditionName_(conditionName) {}

void CMsgCCVConditionSetUserCancelled::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> conditionNameAttribute("ConditionName", &conditionName_, true);
    context.addSimpleAttribute(conditionNameAttribute);
}

void CMsgCCVConditionSetUserCancelled::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVConditionSetUserCancelledReceiver*>(receiver)->onMsgCCVConditionSetUserCancelled(this);
}

MSGI::IMsgChannel& CMsgCCVConditionSetUserCancelled::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVConditionSetUserCancelled");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVConditionSetUserCancelled::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVConditionSetUserCancelled::creator(bool pooled) { return create(pooled); }

void CMsgCCVConditionSetUserCancelled::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVConditionSetUserCancelled",
                                                  &CMsgCCVConditionSetUserCancelled::creator);
}

uint32_t CMsgCCVConditionSetUserCancelled::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVConditionSetUserCancelled::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender::CMsgCCVConditionSetUserCancelledSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender::send(
    const std::string& conditionName) {
    return MSGI::IMsgSender::send(new CMsgCCVConditionSetUserCancelled(conditionName));
}

CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledReceiver::CMsgCCVConditionSetUserCancelledReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVConditionSetUserCancelled::channel();
}  // namespace

}  // namespace CCVI
