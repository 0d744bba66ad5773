#include "kici/ccmdkiccheckkeystate.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace KICI {

void CCmdKICCheckKeyState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdKICCheckKeyState(); });
}

CCmdKICCheckKeyState::~CCmdKICCheckKeyState() = default;

void CCmdKICCheckKeyState::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "KeyCode", keyCode_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "KeyPressed", keyPressed_, SERI::kMayBeLeftOut);
}

void CCmdKICCheckKeyState::execute() {
    if (CMsgKICKeyStateChanged::getLastKeyState(keyCode_) == keyPressed_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (!receiver_) receiver_ = std::make_unique<CKeyStateReceiver>(this);
    receiver_->subscribeKeyCode(keyCode_, true, false);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdKICCheckKeyState::onKeyState(const CMsgKICKeyStateChanged& message) {
    if (!isRunning() || message.getKeyCode() != keyCode_ || message.isKeyPressed() != keyPressed_) return;
    cancelTimeout();
    receiver_->subscribeKeyCode(keyCode_, false, false);
    succeed();
}

void CCmdKICCheckKeyState::onTimeout() {
    if (receiver_) receiver_->subscribeKeyCode(keyCode_, false, false);
    fail();
}

}  // namespace KICI
