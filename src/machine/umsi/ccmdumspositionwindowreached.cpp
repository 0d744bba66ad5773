/*
 * Registers for a window's messages and ends on one with the wanted window state and direction.
 * The timeout is armed ahead of the registration, so that a message arriving while registering can
 * still cancel it.
 */
#include "umsi/ccmdumspositionwindowreached.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

void CCmdUMSPositionWindowReached::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdUMSPositionWindowReached(); });
}

void CCmdUMSPositionWindowReached::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_);
    SERI::addAttribute(context, "InWindow", inWindow_);
    SERI::addAttribute(context, "Direction", direction_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
}

void CCmdUMSPositionWindowReached::execute() {
    if (!receiver_) receiver_ = std::make_unique<TWindowCmdReceiver<CCmdUMSPositionWindowReached>>(this);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
    receiver_->registerWindow(windowName_, 0);
}

void CCmdUMSPositionWindowReached::onWindowMessage(const CMsgUMSPositionWindowReached& message) {
    if (!isRunning()) return;
    const bool match = message.isInWindow() == inWindow_ && (direction_ == 0 || message.getDirection() == direction_);
    // With a timeout of 0 a mismatch falls through and fails the command; with 500 or -1 it is
    // skipped and the next message is awaited.
    if (!match && timeoutMs_ != 0) return;
    cancelTimeout();
    receiver_->unregisterWindow(windowName_);
    match ? succeed() : fail();
}

void CCmdUMSPositionWindowReached::onTimeout() {
    // The registration is withdrawn here as well, since no message has done it.
    fail();
    if (receiver_) receiver_->unregisterWindow(windowName_);
}

}  // namespace UMSI
