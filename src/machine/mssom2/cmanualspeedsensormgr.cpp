/*
 * Carries the manual speed sensor through its life by forwarding each subsystem step to the one
 * sensor owned here. doCreateSubSystem must come first, because resolving, reading the
 * configuration and initialising use the sensor without a null check.
 */
#include "mssom2/cmanualspeedsensormgr.h"

#include "mssom2/cmanualspeedsensor.h"
#include "symi/cmanagerinstance.h"

namespace MSSOM2 {

namespace {
// constinit has the holder initialised at compile time, so it is ready before any dynamic
// initialiser runs.
constinit SYMI::CManagerInstance<CManualSpeedSensorMGR> gManager{"mssom2\\defaultconfig\\cmanualspeedsensormgr"};
}

CManualSpeedSensorMGR::CManualSpeedSensorMGR() = default;
CManualSpeedSensorMGR::~CManualSpeedSensorMGR() = default;

void CManualSpeedSensorMGR::setInstance(CManualSpeedSensorMGR* manager) { gManager.set(manager); }

void CManualSpeedSensorMGR::doCreateSubSystem() { sensor_ = std::make_unique<CManualSpeedSensor>(getThread()); }

bool CManualSpeedSensorMGR::doResolveRelations() {
    sensor_->resolveRelations();
    return true;
}

bool CManualSpeedSensorMGR::doReadConfiguration() { return sensor_->readConfiguration(); }

void CManualSpeedSensorMGR::doInitialize(SYMI::CConfirmationTokenPtr token) { sensor_->initialize(token); }

void CManualSpeedSensorMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    // Unlike the start-up steps, this one accepts that no sensor was created.
    if (sensor_) sensor_->deinitialize(token);
}

void CManualSpeedSensorMGR::doTerminate() { sensor_.reset(); }

}  // namespace MSSOM2
