#include "ccvi/ccmdccvcheckconditionset.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace CCVI {

void CCmdCCVCheckConditionSet::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdCCVCheckConditionSet(); });
}

CCmdCCVCheckConditionSet::CResultReceiver::CResultReceiver(CCmdCCVCheckConditionSet* owner) : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdCCVCheckConditionSet::CResultReceiver::onMsgCCVConditionSetResult(const CMsgCCVConditionSetResult& message) {
    owner_->onResult(message);
}

CCmdCCVCheckConditionSet::~CCmdCCVCheckConditionSet() { delete receiver_; }

void CCmdCCVCheckConditionSet::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ConditionSetName", conditionSetName_);
    SERI::addOptionalAttribute(context, "Query", query_, false);
}

void CCmdCCVCheckConditionSet::execute() {
    if (receiver_ == nullptr) {
        receiver_ = new CResultReceiver(this);
    } else {
        receiver_->attachToChannel(&CMsgCCVConditionSetResult::channel());
    }
    send(conditionSetName_, query_);
}

void CCmdCCVCheckConditionSet::onResult(const CMsgCCVConditionSetResult& result) {
    if (!isRunning() || result.getConditionName() != conditionSetName_) return;
    receiver_->detachFromChannel();
    result.getOk() ? succeed() : fail();
}

}  // namespace CCVI
