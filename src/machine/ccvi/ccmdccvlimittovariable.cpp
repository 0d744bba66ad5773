#include "ccvi/ccmdccvlimittovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace CCVI {

void CCmdCCVLimitToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdCCVLimitToVariable(); });
}

CCmdCCVLimitToVariable::CLimitReceiver::CLimitReceiver(CCmdCCVLimitToVariable* owner) : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdCCVLimitToVariable::CLimitReceiver::onMsgCCVLimit(const CMsgCCVLimit& message) { owner_->onLimit(message); }

CCmdCCVLimitToVariable::~CCmdCCVLimitToVariable() { delete receiver_; }

void CCmdCCVLimitToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Max", max_);
    SERI::addAttribute(context, "Permanent", permanent_);
}

void CCmdCCVLimitToVariable::store(double value) {
    CMDI::CCmdSession* session = getSession();
    if (session != nullptr) session->getVariableContext(true)->setVariable(variable_, value);
}

void CCmdCCVLimitToVariable::execute() {
    store(CMsgCCVLimit::getLimit(name_, max_));
    if (permanent_) {
        if (receiver_ == nullptr) receiver_ = new CLimitReceiver(this);
        receiver_->registerForLimit(name_, true);
    }
    succeed();
}

void CCmdCCVLimitToVariable::onLimit(const CMsgCCVLimit& message) {
    if (message.getMax() == max_) store(message.getValue());
}

void CCmdCCVLimitToVariable::onCancel() {
    if (permanent_ && receiver_ != nullptr) receiver_->registerForLimit(name_, false);
}

}  // namespace CCVI
