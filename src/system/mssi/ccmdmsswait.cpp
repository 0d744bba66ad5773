/*
 * Checks a condition on the speed requests, first against the last delivered one and then against
 * each new one while listening. A request that breaks the condition fails the command, and
 * reaching the timeout means success.
 */
#include "mssi/ccmdmsswait.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace MSSI {

void CCmdMSSWait::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdMSSWait(); });
}

void CCmdMSSWait::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "State", state_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Value", value_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "InRange", inRange_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

bool CCmdMSSWait::breaks(int32_t state, uint32_t value) const {
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    const bool valueMatches = value_ >= 0 && value == static_cast<uint32_t>(value_);
    // With State 3 and Value 50, a request of state 1 and value 50 holds, while state 1 and value
    // 40 breaks.
    if (inRange_) return !(state == state_ || valueMatches);
    return state == state_ && (value_ < 0 || valueMatches);
}

void CCmdMSSWait::execute() {
    if (context() == nullptr || breaks(CMSSCmdContext::getLastState(), CMSSCmdContext::getLastValue())) {
        fail();
        return;
    }
    // Nothing to wait for: the condition holds now.
    if (timeoutMs_ == 0) {
        succeed();
        return;
    }
    listen();
    // Below 0 no timer runs, so no timeout brings success.
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdMSSWait::onMSSSet(int32_t state, uint32_t value, uint32_t) {
    if (isRunning() && breaks(state, value)) finish(false);
}

}  // namespace MSSI
