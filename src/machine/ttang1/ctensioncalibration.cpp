/*
 * Owns the stored configuration and the application that works on it, and passes the manager's
 * calls on to them. create() comes first: before it, reading the configuration fails and start()
 * does nothing.
 */
#include "ttang1/ctensioncalibration.h"

#include "ttang1/cconfiguration.h"
#include "ttang1/ctensioncalibrationapp.h"

namespace TTANG1 {

CTensionCalibration::CTensionCalibration(OMThread* thread) : thread_(thread) {}

CTensionCalibration::~CTensionCalibration() {
    // The application goes first, since its destructor still calls the regulation owned by the
    // configuration.
    application_.reset();
    configuration_.reset();
}

void CTensionCalibration::create() {
    configuration_ = std::make_unique<CConfiguration>(thread_);
    configuration_->setObjectId(1);
    application_ = std::make_unique<CTensionCalibrationApp>(configuration_->getRegulation(),
                                                            configuration_->getCalibrationPoints());
}

bool CTensionCalibration::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    return configuration_ != nullptr && configuration_->readConfiguration(persistence);
}

void CTensionCalibration::start() {
    if (application_) application_->start();
}

}  // namespace TTANG1
