#include "ussi/ccmdusscheckstate.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace USSI {

void CCmdUSSCheckState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSSCheckState(); });
}

CCmdUSSCheckState::~CCmdUSSCheckState() = default;

void CCmdUSSCheckState::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Active", wanted_, SERI::kMayBeLeftOut);
}

void CCmdUSSCheckState::execute() {
    if (CMsgUSSState::getLastActive() == wanted_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (!receiver_) receiver_ = std::make_unique<CValueReceiver>(this);
    receiver_->attachToChannel(&CMsgUSSState::channel());
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUSSCheckState::onValue(bool value) {
    if (!isRunning() || value != wanted_) return;
    cancelTimeout();
    receiver_->detachFromChannel();
    succeed();
}

void CCmdUSSCheckState::onTimeout() {
    if (receiver_) receiver_->detachFromChannel();
    if (isRunning()) fail();
}

void CCmdUSSCheckState::onCancel() {
    if (receiver_) receiver_->detachFromChannel();
}

}  // namespace USSI
