#include "umsi/ccmdumscheckresult.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "umsi/cumscmdcontext.h"

namespace UMSI {

void CCmdUMSCheckResult::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSCheckResult(); });
}

CCmdUMSCheckResult::~CCmdUMSCheckResult() { leaveContext(); }

void CCmdUMSCheckResult::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Result", result_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUMSCheckResult::leaveContext() {
    if (context_ != nullptr) context_->forget(this);
}

void CCmdUMSCheckResult::execute() {
    context_ = CUMSCmdContext::findOrCreate(getSession());
    if (context_->getState() == result_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
    context_->setCallback(this);
}

void CCmdUMSCheckResult::onResult(int32_t state, int32_t) {
    if (!isRunning()) return;
    cancelTimeout();
    leaveContext();
    state == result_ ? succeed() : fail();
}

void CCmdUMSCheckResult::onTimeout() {
    leaveContext();
    if (isRunning()) fail();
}

void CCmdUMSCheckResult::onCancel() { leaveContext(); }

}  // namespace UMSI
