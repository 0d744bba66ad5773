/*
 * Keeps plain settings as members and the calibrated values in a parameter group.
 * readConfiguration fills both, the members through the persistence manager and the group through
 * its own load. The group's getters look the value up at each call, while the setters only send a
 * change message, so a getter called right after a setter may still return the old value.
 */
#include "lmsfum/clmsfumconfiguration.h"

#include "fatal/assertionfailed.h"
#include "lmsfum/lmsfumparameters.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace LMSFum {

namespace {

// The returned reference points into the parameter, while the local counted pointer ends with this
// call. It therefore relies on the group still holding the parameter, and the getters convert it
// to a plain value at once.
const PARI::CVariant& groupValue(const PARI::CPublicParamSetPacker& group, int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = group.getParameter(id);
    TQX_CHECK(!!parameter && !parameter->isValueNull(PARI::CParameter::TEMP, true));
    return *parameter->getValue(PARI::CParameter::TEMP, true);
}

}  // namespace

CLMSFumConfiguration::CLMSFumConfiguration() : parameters_(std::make_unique<PARI::CPublicParamSetPacker>(kGroupName)) {}

CLMSFumConfiguration::~CLMSFumConfiguration() = default;

bool CLMSFumConfiguration::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // Without a persistence manager the members keep their in-class defaults, for example 100 for
    // the signal adjust delay. The results of both loads are dropped, so a failed load does not
    // stop the start-up.
    if (persistence != nullptr) (void)persistence->loadObject(*this);
    (void)parameters_->load();
    return true;
}

void CLMSFumConfiguration::doInitialize(SYMI::CConfirmationTokenPtr) {}

int32_t CLMSFumConfiguration::getSensitivityA() const {
    return groupValue(*parameters_, SRC_CALIBRATION_LMS_SENSITIVITY_A).asLong();
}

int32_t CLMSFumConfiguration::getSensitivityB() const {
    return groupValue(*parameters_, SRC_CALIBRATION_LMS_SENSITIVITY_B).asLong();
}

bool CLMSFumConfiguration::isCalibrationDone() const {
    return groupValue(*parameters_, SRC_CALIBRATION_LMS_DONE).asBool();
}

void CLMSFumConfiguration::setSensitivityA(int32_t value) {
    // The message carries a new parameter with just the id and the value; the counted pointer owns
    // it and frees it with its last holder.
    send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(SRC_CALIBRATION_LMS_SENSITIVITY_A, new PARI::CVariant(value))));
}

void CLMSFumConfiguration::setSensitivityB(int32_t value) {
    send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(SRC_CALIBRATION_LMS_SENSITIVITY_B, new PARI::CVariant(value))));
}

void CLMSFumConfiguration::setCalibrationDone(bool done) {
    send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(SRC_CALIBRATION_LMS_DONE, new PARI::CVariant(done))));
}

void CLMSFumConfiguration::describeAttributes(SERI::ISerContext& context) {
    // The strings, not the member names, identify the values in the stored object. Changing one
    // would separate the setting from data already saved. The group's values are not listed
    // because they are loaded separately.
    SERI::addAttribute(context, "SignalAdjustDelay", signalAdjustDelay_);
    SERI::addAttribute(context, "FilterCircuitEnable", filterCircuitEnable_);
    SERI::addAttribute(context, "CalibrateStepperSinglePeriod", calibrateStepperSinglePeriod_);
    SERI::addAttribute(context, "CalibrateStepperMoveRepeater", calibrateStepperMoveRepeater_);
    SERI::addAttribute(context, "CalibratePreDetectMinCount", calibratePreDetectMinCount_);
    SERI::addAttribute(context, "CalibrateFineDetectMinCount", calibrateFineDetectMinCount_);
    SERI::addAttribute(context, "CalibrationCorrection", calibrationCorrection_);
    SERI::addAttribute(context, "Offset9mmCorrection", offset9mmCorrection_);
    SERI::addAttribute(context, "StopDelayMs", stopDelayMs_);
}

}  // namespace LMSFum
