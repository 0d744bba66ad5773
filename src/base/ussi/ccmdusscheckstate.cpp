#include "ussi/ccmdusscheckstate.h"

#include "cmdi/icmdfactory.h"

namespace USSI {

void CCmdUSSCheckState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSSCheckState(); });
}

CCmdUSSCheckState::~CCmdUSSCheckState() = default;

void CCmdUSSCheckState::listen(bool on) {
    if (on) {
        if (!receiver_) receiver_ = std::make_unique<CValueReceiver>(this);
        receiver_->attachToChannel(&CMsgUSSState::channel());
    } else if (receiver_) {
        receiver_->detachFromChannel();
    }
}

}  // namespace USSI
