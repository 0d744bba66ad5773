#include "ccvi/cmsgccvconditionitemviolated.h"

#include "ccvi/cmsgccvconditionitemstatechanged.h"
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

TQX_MSGI_DEFINE_POOL(CMsgCCVConditionItemViolated, 64, "ccvi\\defaultconfig\\cmsgccvconditionitemviolated")

CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolated(int32_t item) : item_(item) {}

void CMsgCCVConditionItemViolated::describeAttributes(SERI::ISerContext& context) {
    // Written with the name of the item number; read into the name.
    if (item_ != 0) itemName_ = CCVI::getConditionItemName(item_);
    SERI::CSimpleAttribute<std::string> itemAttribute("ConditionItemName", &itemName_, true);
    context.addSimpleAttribute(itemAttribute);
}

int32_t CMsgCCVConditionItemViolated::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

void CMsgCCVConditionItemViolated::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVConditionItemViolatedReceiver*>(receiver)->onMsgCCVConditionItemViolated(this);
}

MSGI::IMsgChannel& CMsgCCVConditionItemViolated::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVConditionItemViolated");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVConditionItemViolated::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVConditionItemViolated::creator(bool pooled) { return create(pooled); }

void CMsgCCVConditionItemViolated::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVConditionItemViolated",
                                                  &CMsgCCVConditionItemViolated::creator);
}

uint32_t CMsgCCVConditionItemViolated::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVConditionItemViolated::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender::CMsgCCVConditionItemViolatedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender::send(int32_t item) {
    return MSGI::IMsgSender::send(new CMsgCCVConditionItemViolated(item));
}

CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver::CMsgCCVConditionItemViolatedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

bool CMsgCCVConditionItemViolated::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    const int32_t item = getConditionItem();
    if (item <= 0 || item >= kConditionItemCount) {
        traceCcvi("CMsgCCVConditionItemViolated: unknown condition item '" + itemName_ + "' refused");
        return false;
    }
    if (!CMsgCCVConditionItemStateChanged::takeReportAllowance(item)) return false;
    return MSGI::IMessage::deliver(list, target);
}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVConditionItemViolated::channel();
}  // namespace

}  // namespace CCVI
