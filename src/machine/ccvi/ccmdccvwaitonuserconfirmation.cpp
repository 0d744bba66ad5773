#include "ccvi/ccmdccvwaitonuserconfirmation.h"

#include "ccvi/conditionitems.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CCVI {

void CCmdCCVWaitOnUserConfirmation::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdCCVWaitOnUserConfirmation(); });
}

CCmdCCVWaitOnUserConfirmation::CConfirmedReceiver::CConfirmedReceiver(CCmdCCVWaitOnUserConfirmation* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdCCVWaitOnUserConfirmation::CConfirmedReceiver::onMsgCCVConditionItemUserConfirmed(
    const CMsgCCVConditionItemUserConfirmed& message) {
    owner_->onAnswer(message.getConditionItem(), true);
}

CCmdCCVWaitOnUserConfirmation::CCancelledReceiver::CCancelledReceiver(CCmdCCVWaitOnUserConfirmation* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdCCVWaitOnUserConfirmation::CCancelledReceiver::onMsgCCVConditionItemUserCancelled(
    const CMsgCCVConditionItemUserCancelled& message) {
    owner_->onAnswer(message.getConditionItem(), false);
}

CCmdCCVWaitOnUserConfirmation::~CCmdCCVWaitOnUserConfirmation() {
    delete confirmed_;
    delete cancelled_;
}

void CCmdCCVWaitOnUserConfirmation::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ConditionItemName", conditionItemName_);
}

void CCmdCCVWaitOnUserConfirmation::execute() {
    if (getConditionItemNumber(conditionItemName_) == 0) {
        logError("Invalid ConditionItemName!", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (confirmed_ == nullptr) {
        confirmed_ = new CConfirmedReceiver(this);
        cancelled_ = new CCancelledReceiver(this);
    } else {
        confirmed_->attachToChannel(&CMsgCCVConditionItemUserConfirmed::channel());
        cancelled_->attachToChannel(&CMsgCCVConditionItemUserCancelled::channel());
    }
}

void CCmdCCVWaitOnUserConfirmation::onAnswer(int32_t item, bool confirmed) {
    if (!isRunning() || item != getConditionItemNumber(conditionItemName_)) return;
    if (confirmed) {
        confirmed_->detachFromChannel();
        succeed();
    } else {
        cancelled_->detachFromChannel();
        fail();
    }
}

}  // namespace CCVI
