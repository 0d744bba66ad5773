/*
 * Owns the pressure control and forwards the life-cycle calls to it. doCreateSubSystem has to come
 * first, since the other calls find no pressure control before it; they tolerate that, but reading
 * the configuration then reports failure. doTerminate takes everything down again.
 */
#include "pfpng1/cpresserfootpressuremgr.h"

#include "pari/cpublicparamsetpacker.h"
#include "pcs/cpcsstrategyregistry.h"
#include "pfpng1/cpresserfootpressure.h"
#include "plai/ipersistencemgr.h"

namespace PFPNG1 {

CPresserFootPressureMGR::CPresserFootPressureMGR() = default;

CPresserFootPressureMGR::~CPresserFootPressureMGR() {
    // Clears the published instance only if it is this object, so another manager set in the
    // meantime stays in place.
    if (PFPI::IPresserFootPressureMGR::getInstance() == this) PFPI::IPresserFootPressureMGR::clearInstance();
}

void CPresserFootPressureMGR::doCreateSubSystem() {
    pressure_ = std::make_unique<CPresserFootPressure>(getThread());
    calibrationParameters_ = std::make_unique<PARI::CPublicParamSetPacker>("SRC_CALIBRATION_PFP");
}

// A missing pressure control counts as success here, unlike in doReadConfiguration.
bool CPresserFootPressureMGR::doResolveRelations() { return pressure_ == nullptr || pressure_->doResolveRelations(); }

bool CPresserFootPressureMGR::doReadConfiguration() {
    // Both loads run before the results are combined, so a failure of the first does not skip the
    // second.
    const bool pressure = pressure_ != nullptr && pressure_->doReadConfiguration(PLAI::IPersistenceMGR::getInstance());
    const bool packer = calibrationParameters_ != nullptr && calibrationParameters_->load();
    return pressure && packer;
}

void CPresserFootPressureMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (pressure_ != nullptr) pressure_->doInitialize(token);
    token.release();
}

void CPresserFootPressureMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    if (pressure_ != nullptr) pressure_->doCalibrate(token);
    token.release();
}

void CPresserFootPressureMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (pressure_ != nullptr) pressure_->doPrepareTerminate(token);
    token.release();
}

void CPresserFootPressureMGR::doTerminate() {
    // Goes before the registry is cleared below, because its control unit was built to work with
    // the strategies held there.
    pressure_.reset();
    calibrationParameters_.reset();
    // The strategies watch main-shaft windows from this thread: they go here, not at the process's end.
    PCS::CPCSStrategyRegistry::getInstance().clear();
}

}  // namespace PFPNG1
