#include "ccvi/cmsgccvconditionitemuserconfirmed.h"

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

TQX_MSGI_DEFINE_POOL(CMsgCCVConditionItemUserConfirmed, 32, "ccvi\\defaultconfig\\cmsgccvconditionitemuserconfirmed")

CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmed(int32_t item) : item_(item) {}

void CMsgCCVConditionItemUserConfirmed::describeAttributes(SERI::ISerContext& context) {
    // Written with the name of the item number; read into the name.
    if (item_ != 0) itemName_ = CCVI::getConditionItemName(item_);
    SERI::CSimpleAttribute<std::string> itemAttribute("ConditionItemName", &itemName_, true);
    context.addSimpleAttribute(itemAttribute);
}

int32_t CMsgCCVConditionItemUserConfirmed::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

void CMsgCCVConditionItemUserConfirmed::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVConditionItemUserConfirmedReceiver*>(receiver)->onMsgCCVConditionItemUserConfirmed(this);
}

MSGI::IMsgChannel& CMsgCCVConditionItemUserConfirmed::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVConditionItemUserConfirmed");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVConditionItemUserConfirmed::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVConditionItemUserConfirmed::creator(bool pooled) { return create(pooled); }

void CMsgCCVConditionItemUserConfirmed::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVConditionItemUserConfirmed",
                                                  &CMsgCCVConditionItemUserConfirmed::creator);
}

uint32_t CMsgCCVConditionItemUserConfirmed::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVConditionItemUserConfirmed::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender::CMsgCCVConditionItemUserConfirmedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender::send(int32_t item) {
    return MSGI::IMsgSender::send(new CMsgCCVConditionItemUserConfirmed(item));
}

CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver::
    CMsgCCVConditionItemUserConfirmedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVConditionItemUserConfirmed::channel();
}  // namespace

}  // namespace CCVI
