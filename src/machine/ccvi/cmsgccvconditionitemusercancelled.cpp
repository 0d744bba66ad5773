#include "ccvi/cmsgccvconditionitemusercancelled.h"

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

TQX_MSGI_DEFINE_POOL(CMsgCCVConditionItemUserCancelled, 32, "ccvi\\defaultconfig\\cmsgccvconditionitemusercancelled")

CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelled(int32_t item) : item_(item) {}

void CMsgCCVConditionItemUserCancelled::describeAttributes(SERI::ISerContext& context) {
    // Written with the name of the item number; read into the name.
    if (item_ != 0) itemName_ = CCVI::getConditionItemName(item_);
    SERI::CSimpleAttribute<std::string> itemAttribute("ConditionItemName", &itemName_, true);
    context.addSimpleAttribute(itemAttribute);
}

int32_t CMsgCCVConditionItemUserCancelled::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

void CMsgCCVConditionItemUserCancelled::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVConditionItemUserCancelledReceiver*>(receiver)->onMsgCCVConditionItemUserCancelled(this);
}

MSGI::IMsgChannel& CMsgCCVConditionItemUserCancelled::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVConditionItemUserCancelled");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVConditionItemUserCancelled::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVConditionItemUserCancelled::creator(bool pooled) { return create(pooled); }

void CMsgCCVConditionItemUserCancelled::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVConditionItemUserCancelled",
                                                  &CMsgCCVConditionItemUserCancelled::creator);
}

uint32_t CMsgCCVConditionItemUserCancelled::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVConditionItemUserCancelled::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender::CMsgCCVConditionItemUserCancelledSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender::send(int32_t item) {
    return MSGI::IMsgSender::send(new CMsgCCVConditionItemUserCancelled(item));
}

CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver::
    CMsgCCVConditionItemUserCancelledReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVConditionItemUserCancelled::channel();
}  // namespace

}  // namespace CCVI
