/*
 * Lets a script wait for a clutch state. execute compares the last announced state first and
 * attaches a receiver only if it has to wait; the receiver passes each announcement to
 * onStateChanged, and a match or the timeout ends the command.
 */
#include "nbci/ccmdnbcstate.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace NBCI {

CCmdNBCState::CStateReceiver::CStateReceiver(CCmdNBCState* command) : command_(command) {
    TQX_CHECK(command != nullptr);
}

void CCmdNBCState::CStateReceiver::onMsgNBCStateChanged(const CMsgNBCStateChanged& message) {
    command_->onStateChanged(message.isClutched());
}

void CCmdNBCState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdNBCState(); });
}

void CCmdNBCState::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Clutched", clutched_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdNBCState::execute() {
    // With nothing announced yet, waiting for clutched succeeds at once, while waiting for
    // declutched goes on to the timeout.
    if (CMsgNBCStateChanged::getLastClutched().value_or(true) == clutched_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    // A negative timeout starts no timer, so only a matching state or a cancel ends the wait.
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
    if (!receiver_)
        receiver_ = std::make_unique<CStateReceiver>(this);
    else
        receiver_->attachToChannel(&CMsgNBCStateChanged::channel());
}

void CCmdNBCState::onStateChanged(bool clutched) {
    if (!isRunning() || clutched != clutched_) return;
    // The timer and the receiver are stopped before the result is reported, so neither can act on
    // the finished command.
    cancelTimeout();
    detach();
    succeed();
}

void CCmdNBCState::onTimeout() {
    if (!isRunning()) return;
    detach();
    fail();
}

void CCmdNBCState::detach() {
    if (receiver_) receiver_->detachFromChannel();
}

}  // namespace NBCI
