/*
 * Converts between tension and stepper steps along two lines that meet at the turning point. Each
 * conversion first rereads the published calibration and rebuilds what it needs. The order is
 * fixed, as each result builds on the one before: slope, lower intercept, then turning steps and
 * upper intercept. getSteps and getTension run all of it through computeAll, while
 * getDifferenceSteps needs the slope alone.
 */
#include "ttang1/ctension2stepperlinearbend.h"

#include <cmath>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "ttang1/parametervalues.h"

namespace TTANG1 {

namespace {

// A request that puts the id back to its default value (also into the user's
// layer); none when the id carries no default.
MMU::CRcPtrConst<PARI::CParameter> resetToDefault(int32_t id, std::optional<double>& value) {
    MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!current) return {};
    const PARI::CVariant* def = current->getValue(PARI::CParameter::DEFAULT, false);
    if (def == nullptr || def->isNull()) return {};
    value = def->asDouble();
    // The request gets copies of its own, because def points into the current parameter.
    auto* reset = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(*def));
    reset->setUserValue(new PARI::CVariant(*def));
    return MMU::CRcPtrConst<PARI::CParameter>(reset);
}

}  // namespace

void CTension2StepperLinearBend::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "CalibrationTensionLow", tensionLow_);
    SERI::addAttribute(context, "CalibrationTensionHigh", tensionHigh_);
    SERI::addAttribute(context, "TensionTurningPoint", turningPoint_);
    SERI::addAttribute(context, "TensionHighFactor", highFactor_);
}

// Succeeds only when the flag and both step counts are published; whether the flag is true or
// false plays no part. A missing count leaves its member as it was.
bool CTension2StepperLinearBend::update() {
    if (!publishedBool(kDone)) return false;
    const std::optional<double> low = publishedDouble(kLowSteps);
    if (low) lowSteps_ = *low;
    const std::optional<double> high = publishedDouble(kHighSteps);
    if (high) highSteps_ = *high;
    return low && high;
}

// Puts the defaults into the members at once, so the running computation can use them. Requests
// and the save go out only while the flag is published as true; with it false, repeated
// conversions reload the defaults without sending anything.
bool CTension2StepperLinearBend::resetCalibration() {
    const std::optional<bool> doneValue = publishedBool(kDone);
    if (!doneValue) return false;
    const bool done = *doneValue;
    if (done) {
        MMU::CRcPtrConst<PARI::CParameter> off(new PARI::CParameter(
            kDone, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true)));
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(off);
    }
    std::optional<double> low, high;
    MMU::CRcPtrConst<PARI::CParameter> lowReset = resetToDefault(kLowSteps, low);
    if (low) lowSteps_ = *low;
    if (done && !lowReset.isNull()) PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(lowReset);
    MMU::CRcPtrConst<PARI::CParameter> highReset = resetToDefault(kHighSteps, high);
    if (high) highSteps_ = *high;
    if (done && !highReset.isNull()) PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(highReset);
    if (done) PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send();
    return low && high;
}

bool CTension2StepperLinearBend::computeSlope() {
    if (!update() || std::fabs(highSteps_ - lowSteps_) < 1e-13) resetCalibration();
    const double tl = tensionLow_, th = tensionHigh_, tp = turningPoint_, k = highFactor_;
    // Equal calibration tensions would divide by zero, so the slope keeps its last value; an
    // initial 0 is then refused by computeUpperSegment.
    if (std::fabs(th - tl) < 1e-13) return true;
    const double diff = highSteps_ - lowSteps_;
    if (tp < th) {
        // Tension above the turning point counts k times. Tensions 10 and 50, turning point 30,
        // factor 2 and steps 100 to 400 give 300 / (20 + 20 * 2) = 5.
        lowerSlope_ = diff / ((tp - tl) + (th - tp) * k);
    } else if (tp < tl) {
        lowerSlope_ = diff / ((th - tl) * k);
    } else {
        lowerSlope_ = diff / (th - tl);
    }
    return true;
}

void CTension2StepperLinearBend::computeLowerIntercept() { lowerIntercept_ = lowSteps_ - lowerSlope_ * tensionLow_; }

bool CTension2StepperLinearBend::computeUpperSegment() {
    // The negated comparison also refuses NaN.
    if (!(lowerSlope_ > 0.0)) return false;
    turningSteps_ = lowerSlope_ * turningPoint_ + lowerIntercept_;
    // Makes both lines agree at the turning point. With slope 5 and lower intercept 50 that is 200
    // steps, so the upper intercept is 200 - 5 * 2 * 30 = -100.
    upperIntercept_ = turningSteps_ - lowerSlope_ * highFactor_ * turningPoint_;
    return true;
}

bool CTension2StepperLinearBend::computeAll() {
    if (!computeSlope()) return false;
    computeLowerIntercept();
    return computeUpperSegment() && std::isfinite(lowerSlope_) && std::isfinite(upperIntercept_);
}

bool CTension2StepperLinearBend::getDifferenceSteps(double tensionDifference, int32_t& steps) {
    computeSlope();
    // The upper slope applies whatever the working tension, and no intercept is needed for a
    // difference.
    const double v = lowerSlope_ * highFactor_ * tensionDifference;
    if (!std::isfinite(v)) return false;
    steps = round(v);
    return true;
}

bool CTension2StepperLinearBend::getSteps(double tension, int32_t& steps) {
    if (!computeAll() || !std::isfinite(tension)) return false;
    steps = round(tension <= turningPoint_ ? lowerSlope_ * tension + lowerIntercept_
                                           : lowerSlope_ * highFactor_ * tension + upperIntercept_);
    return true;
}

bool CTension2StepperLinearBend::getTension(int32_t steps, double& tension) {
    if (!computeAll()) return false;
    const double s = steps;
    tension =
        s <= turningSteps_ ? (s - lowerIntercept_) / lowerSlope_ : (s - upperIntercept_) / (lowerSlope_ * highFactor_);
    // A factor of 0 divides by zero above the turning point and ends here as a failure.
    return std::isfinite(tension);
}

}  // namespace TTANG1
