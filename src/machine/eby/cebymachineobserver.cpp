#include "eby/cebymachineobserver.h"

#include "eby/cebywritetoeeprom.h"
#include "ebyi/iembroiderymgr.h"
#include "pdoi/ipowerdownobserver.h"
#include "pdoi/ipowerdownobservermgr.h"

namespace EBY {

namespace {
PDOI::IPowerDownObserver* powerDownObserver() {
    PDOI::IPowerDownObserverMGR* manager = PDOI::IPowerDownObserverMGR::instance();
    return manager != nullptr ? manager->getPowerDownObserver() : nullptr;
}
}  // namespace

CEbyMachineObserver::~CEbyMachineObserver() {
    if (!registered_) return;
    if (PDOI::IPowerDownObserver* observer = powerDownObserver()) observer->unregisterPowerDown(this);
}

OMThread* CEbyMachineObserver::getThread() const {
    EBYI::IEmbroideryMGR* manager = EBYI::IEmbroideryMGR::getInstance();
    return manager != nullptr ? manager->getThread() : nullptr;
}

void CEbyMachineObserver::onPowerDown() { writer_->writeOnPowerDown(); }

void CEbyMachineObserver::onMsgEBYRunningIsAllowed(const EBYI::CMsgEBYRunningIsAllowed& message) {
    PDOI::IPowerDownObserver* observer = powerDownObserver();
    if (observer == nullptr) return;
    if (message.getIsAllowed()) {
        observer->registerPowerDown(this);
        registered_ = true;
    } else {
        observer->unregisterPowerDown(this);
        registered_ = false;
    }
}

}  // namespace EBY
