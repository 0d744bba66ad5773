#include "ussi/ccmdusscheckset.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace USSI {

void CCmdUSSCheckSet::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdUSSCheckSet(); });
}

CCmdUSSCheckSet::~CCmdUSSCheckSet() = default;

void CCmdUSSCheckSet::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Activate", wanted_, SERI::kMayBeLeftOut);
}

void CCmdUSSCheckSet::execute() {
    if (CMsgUSSSet::getLastActivate() == wanted_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (!receiver_) receiver_ = std::make_unique<CValueReceiver>(this);
    receiver_->attachToChannel(&CMsgUSSSet::channel());
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUSSCheckSet::onValue(bool value) {
    if (!isRunning() || value != wanted_) return;
    cancelTimeout();
    receiver_->detachFromChannel();
    succeed();
}

void CCmdUSSCheckSet::onTimeout() {
    if (receiver_) receiver_->detachFromChannel();
    if (isRunning()) fail();
}

void CCmdUSSCheckSet::onCancel() {
    if (receiver_) receiver_->detachFromChannel();
}

}  // namespace USSI
