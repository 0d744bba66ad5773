#include "ussi/ccmdusscheckset.h"

#include "cmdi/icmdfactory.h"

namespace USSI {

void CCmdUSSCheckSet::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdUSSCheckSet(); });
}

CCmdUSSCheckSet::~CCmdUSSCheckSet() = default;

void CCmdUSSCheckSet::listen(bool on) {
    if (on) {
        if (!receiver_) receiver_ = std::make_unique<CValueReceiver>(this);
        receiver_->attachToChannel(&CMsgUSSSet::channel());
    } else if (receiver_) {
        receiver_->detachFromChannel();
    }
}

}  // namespace USSI
