/*
 * Owns the lower-thread observer and its parameter group, and passes the subsystem's life-cycle
 * calls on to the observer. doCreateSubSystem must come first, because the later steps treat a
 * missing observer as fatal. Run-mode changes are translated here into the observer's locked,
 * service or operational requests, with the token handed through.
 */
#include "ltong1/clowerthreadobservermgr.h"

#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "ltong1/clowerthreadobserver.h"
#include "pari/cpublicparamsetpacker.h"
#include "plai/ipersistencemgr.h"
#include "symi/erunmodes.h"

namespace LTONG1 {

namespace {

// Both sub-modes are looked at only within the service and production-test run modes.
constexpr int32_t kSensorLowerBobbin = 47;
constexpr int32_t kUserEmbroidery = 132;

}  // namespace

CLowerThreadObserverMGR::CLowerThreadObserverMGR() = default;

CLowerThreadObserverMGR::~CLowerThreadObserverMGR() {
    // Clears the registration only if it still points here, so another registered manager is left
    // in place.
    if (LTOI::ILowerThreadObserverMGR::getInstance() == this) LTOI::ILowerThreadObserverMGR::clearInstance();
}

void CLowerThreadObserverMGR::doCreateSubSystem() {
    observer_ = std::make_unique<CLowerThreadObserver>(getThread());
    packer_ = std::make_unique<PARI::CPublicParamSetPacker>(getName());
}

LTOI::ILowerThreadObserver* CLowerThreadObserverMGR::getLowerThreadObserver() const { return observer_.get(); }

// Only checks that both managers exist; neither pointer is kept.
bool CLowerThreadObserverMGR::doResolveRelations() {
    return PLAI::IPersistenceMGR::getInstance() != nullptr && EXMI::IExmMGR::instance() != nullptr;
}

bool CLowerThreadObserverMGR::doReadConfiguration() {
    TQX_CHECK(observer_ != nullptr && packer_ != nullptr);
    // Both loads run before the results are combined, so a failed parameter group does not keep
    // the observer's attributes from being read.
    const bool group = packer_->load();
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool object = persistence != nullptr && persistence->loadObject(*observer_);
    return group && object;
}

void CLowerThreadObserverMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(observer_ != nullptr);
    observer_->initialize(token);
}

void CLowerThreadObserverMGR::doPostCalibrate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(observer_ != nullptr);
    observer_->postCalibrate(token);
}

void CLowerThreadObserverMGR::doStart() {
    TQX_CHECK(observer_ != nullptr);
    observer_->start();
}

void CLowerThreadObserverMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(observer_ != nullptr);
    observer_->deInit(token);
}

// Destroying the observer is fatal if its chart was started and is not yet in Deinitialized, so
// the deInit posted by doPrepareTerminate must have been processed by now.
void CLowerThreadObserverMGR::doTerminate() {
    packer_.reset();
    observer_.reset();
}

void CLowerThreadObserverMGR::onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(observer_ != nullptr);
    switch (runMode) {
        case SYMI::RM_SEWING:
            observer_->enterOperationalSewing(token);
            return;
        case SYMI::RM_EMBROIDERY:
            observer_->enterOperationalEmbroidery(token);
            return;
        case SYMI::RM_SETUP:
        case SYMI::RM_STITCH_REGULATOR:
            observer_->enterOperationalDqp(token);
            return;
        case SYMI::RM_SERVICE:
        case SYMI::RM_PRODUCTION_TEST:
            // Here the sub-mode decides: 47 polls the sensor, 132 monitors as in embroidery, and
            // anything else locks the observer.
            if (subMode == kSensorLowerBobbin) {
                observer_->enterService(token);
            } else if (subMode == kUserEmbroidery) {
                observer_->enterOperationalEmbroidery(token);
            } else {
                // Sewing by the user (91) is locked in these run modes, as every other sub-mode.
                observer_->enterLocked(token);
            }
            return;
        default:
            observer_->enterLocked(token);
            return;
    }
}

}  // namespace LTONG1
