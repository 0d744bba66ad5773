#include "kici/ccmdkiccheckledstate.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace KICI {

namespace {
constexpr int32_t kAnyLED = -1;
}

void CCmdKICCheckLEDState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdKICCheckLEDState(); });
}

CCmdKICCheckLEDState::~CCmdKICCheckLEDState() = default;

void CCmdKICCheckLEDState::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "LEDID", ledId_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Activated", activated_, SERI::kMayBeLeftOut);
}

void CCmdKICCheckLEDState::execute() {
    if (ledId_ != kAnyLED && CMsgKICActivateLED::getLastLEDState(ledId_) == activated_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (!receiver_) receiver_ = std::make_unique<CLEDStateReceiver>(this);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdKICCheckLEDState::onLED(const CMsgKICActivateLED& message) {
    if (!isRunning()) return;
    if (ledId_ != kAnyLED && (message.getLEDID() != ledId_ || message.getActivate() != activated_)) return;
    cancelTimeout();
    succeed();
}

}  // namespace KICI
