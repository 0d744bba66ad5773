#include "ccvi/ccmdccvcheckandassertconditionset.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace CCVI {

void CCmdCCVCheckAndAssertConditionSet::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdCCVCheckAndAssertConditionSet(); });
}

CCmdCCVCheckAndAssertConditionSet::CResultReceiver::CResultReceiver(CCmdCCVCheckAndAssertConditionSet* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdCCVCheckAndAssertConditionSet::CResultReceiver::onMsgCCVConditionSetResult(
    const CMsgCCVConditionSetResult& message) {
    owner_->onResult(message);
}

CCmdCCVCheckAndAssertConditionSet::CCancelReceiver::CCancelReceiver(CCmdCCVCheckAndAssertConditionSet* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdCCVCheckAndAssertConditionSet::CCancelReceiver::onMsgCCVConditionSetUserCancelled(
    const CMsgCCVConditionSetUserCancelled& message) {
    owner_->onUserCancelled(message);
}

CCmdCCVCheckAndAssertConditionSet::~CCmdCCVCheckAndAssertConditionSet() {
    delete resultReceiver_;
    delete cancelReceiver_;
}

void CCmdCCVCheckAndAssertConditionSet::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ConditionSetName", conditionSetName_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "Result", result_);
    SERI::addOptionalAttribute(context, "Query", query_, false);
}

void CCmdCCVCheckAndAssertConditionSet::execute() {
    if (resultReceiver_ == nullptr) {
        resultReceiver_ = new CResultReceiver(this);
        cancelReceiver_ = new CCancelReceiver(this);
    } else {
        resultReceiver_->attachToChannel(&CMsgCCVConditionSetResult::channel());
        cancelReceiver_->attachToChannel(&CMsgCCVConditionSetUserCancelled::channel());
    }
    CMsgCCVCheckAndAssertConditionSetSender::send(conditionSetName_, query_);
    if (timeoutMs_ == 0) {
        end(false);
    } else if (timeoutMs_ > 0) {
        waitFor(timeoutMs_);
    }
}

void CCmdCCVCheckAndAssertConditionSet::end(bool successful) {
    resultReceiver_->detachFromChannel();
    cancelReceiver_->detachFromChannel();
    successful ? succeed() : fail();
    CMsgCCVIgnoreConditionSetSender::send(conditionSetName_);
}

void CCmdCCVCheckAndAssertConditionSet::onResult(const CMsgCCVConditionSetResult& result) {
    if (!isRunning() || result.getConditionName() != conditionSetName_ || result.getOk() != result_) return;
    end(true);
}

void CCmdCCVCheckAndAssertConditionSet::onUserCancelled(const CMsgCCVConditionSetUserCancelled& message) {
    if (!isRunning() || message.getConditionName() != conditionSetName_) return;
    end(false);
}

void CCmdCCVCheckAndAssertConditionSet::onTimeout() {
    if (isRunning()) end(false);
}

}  // namespace CCVI
