#include "vfm/ccmdvfmcheckfunction.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "vfm/ckeycodehandler.h"

namespace VFM {

void CCmdVFMCheckFunction::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdVFMCheckFunction(); });
}

CCmdVFMCheckFunction::CCmdVFMCheckFunction() = default;

CCmdVFMCheckFunction::~CCmdVFMCheckFunction() {
    if (handler_) handler_->unregisterVirtualFunction(&callback_);
}

void CCmdVFMCheckFunction::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "FunctionId", functionId_, SERI::kMayBeLeftOut);
}

void CCmdVFMCheckFunction::attachChildren() {}

void CCmdVFMCheckFunction::makeHandler() {
    // Built at the first execution, on the session's thread, so that its
    // receivers take the key messages there.
    CMDI::CCmdSession* session = getSession();
    if (handler_ || session == nullptr || session->getThread() == nullptr) return;
    handler_ = std::make_unique<CKeyCodeHandler>();
    handler_->setThread(session->getThread());
    handler_->startBehavior();
}

void CCmdVFMCheckFunction::execute() {
    makeHandler();
    if (!handler_) {
        fail();
        return;
    }
    if (timeoutMs_ != 0) {
        handler_->registerVirtualFunction(functionId_, &callback_);
        if (timeoutMs_ > 0) waitFor(timeoutMs_);
        return;
    }
    const bool active = handler_->isFunctionActive(functionId_);
    handler_->unregisterVirtualFunction(&callback_);
    if (active) {
        succeed();
    } else {
        fail();
    }
}

bool CCmdVFMCheckFunction::onFunctionFired() {
    if (!isRunning()) return false;
    handler_->unregisterVirtualFunction(&callback_);
    cancelTimeout();
    succeed();
    return true;
}

void CCmdVFMCheckFunction::onTimeout() {
    if (handler_) handler_->unregisterVirtualFunction(&callback_);
    fail();
}

}  // namespace VFM
