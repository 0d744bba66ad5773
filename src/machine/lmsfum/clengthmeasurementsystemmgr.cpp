/*
 * Builds the measurement, its configuration and the sensitivity adjustment, links them and takes
 * them through start-up. doCreateSubSystem has to come first, because the later steps use the
 * three objects it makes. doReadConfiguration then passes the loaded sensitivities to the
 * adjustment, and doInitialize sends them to the outputs. A buttonhole calibration exists only
 * between entering its sub-mode and the next prepared mode change.
 */
#include "lmsfum/clengthmeasurementsystemmgr.h"

#include "fatal/assertionfailed.h"
#include "lmsfum/cbuttonholecalibration.h"
#include "lmsfum/clengthmeasurementsystem.h"
#include "lmsfum/clmsfumconfiguration.h"
#include "lmsfum/csensitivityadjust.h"

namespace LMSFum {

CLengthMeasurementSystemMGR::CLengthMeasurementSystemMGR() = default;

CLengthMeasurementSystemMGR::~CLengthMeasurementSystemMGR() {
    // Another manager may be the published one; the comparison keeps this destructor from clearing
    // that registration.
    if (LMSI::ILengthMeasurementSystemMGR::getInstance() == this) LMSI::ILengthMeasurementSystemMGR::clearInstance();
    delete measurement_;
    delete sensitivityAdjust_;
    delete configuration_;
}

void CLengthMeasurementSystemMGR::doCreateSubSystem() {
    measurement_ = new CLengthMeasurementSystem(getThread());
    configuration_ = new CLMSFumConfiguration();
    sensitivityAdjust_ = new CSensitivityAdjust();
    measurement_->setManager(this);
    measurement_->setSensitivityAdjust(sensitivityAdjust_);
    measurement_->setConfiguration(configuration_);
}

bool CLengthMeasurementSystemMGR::doResolveRelations() {
    TQX_CHECK(measurement_ != nullptr && sensitivityAdjust_ != nullptr);
    const bool measurement = measurement_->resolveRelations();
    const bool adjust = sensitivityAdjust_->resolveRelations();
    return measurement && adjust;
}

bool CLengthMeasurementSystemMGR::doReadConfiguration() {
    TQX_CHECK(configuration_ != nullptr && sensitivityAdjust_ != nullptr);
    configuration_->readConfiguration();
    // Has to follow the read, because the adjustment copies both sensitivities here and would
    // otherwise keep the values from before the load.
    sensitivityAdjust_->setConfiguration(*configuration_);
    return true;
}

void CLengthMeasurementSystemMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(measurement_ != nullptr);
    configuration_->doInitialize(token);
    // The channels get their start sensitivities before the measurement itself is initialised.
    sensitivityAdjust_->doInitialize(token);
    measurement_->doInitialize(token);
}

void CLengthMeasurementSystemMGR::onRunModeEntered(int32_t, int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    if (subMode != kCalibrationButtonhole) return;
    // A calibration left from an earlier entry ends before the new one exists.
    if (calibration_ != nullptr) endCalibration(token);
    calibration_ = new CButtonHoleCalibration(getThread());
    TQX_CHECK(calibration_ != nullptr);
    calibration_->setConfiguration(configuration_);
    calibration_->setSensitivityAdjust(sensitivityAdjust_);
    calibration_->initialize(token);
}

void CLengthMeasurementSystemMGR::doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) {
    if (calibration_ != nullptr) endCalibration(token);
}

void CLengthMeasurementSystemMGR::endCalibration(SYMI::CConfirmationTokenPtr token) {
    calibration_->terminateCalibration(token);
    // Forgetting the pointer keeps the next mode change from ending the same calibration a second
    // time.
    calibration_ = nullptr;
}

void CLengthMeasurementSystemMGR::doTerminate() {
    delete measurement_;
    // With null here the destructor's delete does nothing; the configuration and the adjustment
    // live on until then.
    measurement_ = nullptr;
}

}  // namespace LMSFum
