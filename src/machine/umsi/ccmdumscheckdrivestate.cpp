#include "umsi/ccmdumscheckdrivestate.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

void CCmdUMSCheckDriveState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSCheckDriveState(); });
}

CCmdUMSCheckDriveState::~CCmdUMSCheckDriveState() = default;

void CCmdUMSCheckDriveState::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "State", state_, SERI::kMayBeLeftOut);
}

void CCmdUMSCheckDriveState::execute() {
    // Listening before the last state is read: a state delivered in between reaches the receiver
    // (and is ignored once the command has ended), it is not lost.
    if (timeoutMs_ != 0) {
        if (!receiver_) receiver_ = std::make_unique<CStateReceiver>(this);
        receiver_->attachToChannel(&CMsgUMSDriveState::channel());
    }
    if (CMsgUMSDriveState::getLastState() == state_) {
        if (receiver_) receiver_->detachFromChannel();
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUMSCheckDriveState::onState(int32_t state) {
    if (!isRunning() || state != state_) return;
    cancelTimeout();
    receiver_->detachFromChannel();
    succeed();
}

void CCmdUMSCheckDriveState::onTimeout() {
    if (receiver_) receiver_->detachFromChannel();
    if (isRunning()) fail();
}

void CCmdUMSCheckDriveState::onCancel() {
    if (receiver_) receiver_->detachFromChannel();
}

}  // namespace UMSI
