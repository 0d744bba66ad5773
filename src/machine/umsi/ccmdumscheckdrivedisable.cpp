#include "umsi/ccmdumscheckdrivedisable.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

void CCmdUMSCheckDriveDisable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSCheckDriveDisable(); });
}

CCmdUMSCheckDriveDisable::~CCmdUMSCheckDriveDisable() = default;

void CCmdUMSCheckDriveDisable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Set", set_, SERI::kMayBeLeftOut);
}

void CCmdUMSCheckDriveDisable::execute() {
    if (CMsgUMSDisableStart::isStartDisabled() == set_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (!receiver_) receiver_ = std::make_unique<CDisableReceiver>(this);
    receiver_->attachToChannel(&CMsgUMSDisableStart::channel());
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUMSCheckDriveDisable::onSet(bool set) {
    if (!isRunning() || set != set_) return;
    cancelTimeout();
    receiver_->detachFromChannel();
    succeed();
}

void CCmdUMSCheckDriveDisable::onTimeout() {
    if (receiver_) receiver_->detachFromChannel();
    if (isRunning()) fail();
}

void CCmdUMSCheckDriveDisable::onCancel() {
    if (receiver_) receiver_->detachFromChannel();
}

}  // namespace UMSI
