/*
 * Ties the tension regulation to the service sub-mode. Entering the sub-mode enables the
 * regulation, subscribes to the measured tension and hands over the calibration points; any other
 * sub-mode undoes this. Measured values reach the regulation only while both flags are set. The
 * regulation and the points are not owned and must outlive this object.
 */
#include "ttang1/ctensioncalibrationapp.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "ttang1/ccalibrationpoint.h"
#include "ttang1/cregulation.h"

namespace TTANG1 {

CTensionCalibrationApp::CTensionCalibrationApp(CRegulation* regulation, CCalibrationPointCollection* points)
    : points_(points), regulation_(regulation) {}

// Unsubscribes and disables the regulation even if the sub-mode was never left.
CTensionCalibrationApp::~CTensionCalibrationApp() { deactivate(); }

void CTensionCalibrationApp::start() {
    if (regulation_ != nullptr) regulation_->createAverageFilter();
}

void CTensionCalibrationApp::activate() {
    active_ = true;
    if (regulation_ != nullptr) regulation_->enable();
    subscribe(kMeasured);
}

void CTensionCalibrationApp::deactivate() {
    active_ = false;
    if (regulation_ != nullptr) regulation_->disable();
    subscribe(kMeasured, false);
}

void CTensionCalibrationApp::enterCalibration() {
    entered_ = true;
    if (regulation_ != nullptr) regulation_->setCalibrationPoints(points_);
}

void CTensionCalibrationApp::leaveCalibration() {
    entered_ = false;
    if (regulation_ == nullptr) return;
    regulation_->stopRegulation();
    regulation_->leaveSubMode();
}

void CTensionCalibrationApp::onSubMode(int32_t subMode) {
    if (subMode == kSubMode) {
        activate();
        enterCalibration();
    } else {
        // Reverse of entering: the regulation is stopped and leaves the sub-mode before it is
        // disabled. This also runs on a change between two other sub-modes, so it must bear
        // repetition.
        leaveCalibration();
        deactivate();
    }
}

void CTensionCalibrationApp::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged&) {
    int32_t runMode = 0, subMode = 0;
    // The mode is read from the last published state, not from the message.
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    onSubMode(subMode);
}

void CTensionCalibrationApp::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    if (!active_ || !entered_ || regulation_ == nullptr) return;
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter || parameter->getId() != kMeasured) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    // A request without a value is dropped, so the regulation never takes it for a measurement.
    if (value == nullptr || value->isNull()) return;
    regulation_->onMeasuredValue(value->asDouble());
}

}  // namespace TTANG1
