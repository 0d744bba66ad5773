#include "hsci/ccmdhschookpositiontovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace HSCI {

namespace {
constexpr int32_t kMinTimeoutMs = 100;
}

void CCmdHSCHookPositionToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdHSCHookPositionToVariable(); });
}

void CCmdHSCHookPositionToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addOptionalAttribute(context, "Variable", variable_, std::string());
    SERI::addOptionalAttribute(context, "TimeoutMs", timeoutMs_, 0);
}

void CCmdHSCHookPositionToVariable::execute() {
    sender_.send(0);
    if (timeoutMs_ < 0) return;
    if (timeoutMs_ < kMinTimeoutMs) timeoutMs_ = kMinTimeoutMs;
    waitFor(timeoutMs_);
}

void CCmdHSCHookPositionToVariable::onMsgHSCHookPosition(const CMsgHSCHookPosition& message) {
    if (!isRunning()) return;
    cancelTimeout();
    getSession()->getVariableContext(true)->setVariable(variable_, message.getPosition());
    succeed();
}

}  // namespace HSCI
