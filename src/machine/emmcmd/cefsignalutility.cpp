#include "emmcmd/cefsignalutility.h"

#include <cmath>

#include "emmcmd/cebyparametervalue.h"
#include "emmcmd/emmcmdtrace.h"
#include "pari/paramids.h"
#include "seri/attributes.h"
#include "umsi/iwindowdata.h"

namespace EMMCmd {

namespace {

constexpr int32_t kSignalFabricThickness = PARI::EBY_FABRIC_THICKNESS;
constexpr double kSignalStepAngle = 2.5;

double signalPi() { return 4.0 * std::atan(1.0); }

}  // namespace

void CEfSignalUtility::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "CorrectionFactor", correctionFactor);
    SERI::addAttribute(context, "OffsetAngle", offsetAngle);
    SERI::addAttribute(context, "EfStopAngleReduction", efStopAngleReduction);
}

double CEfSignalUtility::getMoveDirection(double dx, double dy) {
    double angle = std::atan2(dy, dx) * 180.0 / signalPi();
    if (angle < 0.0) angle += 360.0;
    if (angle > 360.0) angle -= 360.0;
    return angle;
}

double CEfSignalUtility::getDirectionCorrection(double dx, double dy) {
    return correctionFactor * std::sin((getMoveDirection(dx, dy) - offsetAngle) * signalPi() / 180.0);
}

double CEfSignalUtility::getEfReleaseAngle(double rpm, double leadTimeMs, double baseAngle) {
    double angle = baseAngle - 360.0 * leadTimeMs * rpm / 60000.0;
    angle = kSignalStepAngle * std::trunc(angle / kSignalStepAngle + 1.0);
    const double start = getWindowStartAngle(getMoveEnabledWindowName());
    return angle > start ? angle : start;
}

int32_t CEfSignalUtility::getSpeedForRelease(double releaseAngle, int32_t moveTimeMs) {
    const int32_t minimum = CEbyParameterValue::getMinSpeed();
    const std::string name = getMoveEnabledWindowName();
    if (!checkWindow(name) || moveTimeMs <= 0) return minimum;
    const int32_t divisor = moveTimeMs * 360;
    const double speed = (getWindowStopAngle(name) - efStopAngleReduction - releaseAngle) * 60000.0 / divisor + 0.5;
    return static_cast<int32_t>(speed);
}

int32_t CEfSignalUtility::getMoveTimeMs(double distance, double accelerationSteps, double decelerationSteps,
                                        double frequency, double rampTime) {
    // A configuration without a step frequency plans no move time (the minimum speed follows).
    if (!(frequency > 0.0)) return 0;
    return static_cast<int32_t>(
        (std::fabs(distance) * 80.0 - (accelerationSteps + decelerationSteps)) / frequency * 1000.0 + rampTime);
}

double CEfSignalUtility::getLeadTime(double x, double x3, double x2, double x1, double c) {
    return (x * x * x * x3 - x * x * x2 + x * x1 + c) / 1000.0;
}

double CEfSignalUtility::getFastLeadTime(double x) { return (8574.0 * x + 2190.0) / 1000.0; }

std::string CEfSignalUtility::getMoveEnabledWindowName() {
    if (!CEbyParameterValue::hasValue(kSignalFabricThickness)) return {};
    const double thickness = CEbyParameterValue::readDouble(kSignalFabricThickness, 0.0);
    if (thickness < 7.5) return "EMM_MoveEnabledDefaultFabric";
    if (thickness > 7.5) return "EMM_MoveEnabledThickFabric";
    return "EMM_MoveEnabledMediumFabric";
}

double CEfSignalUtility::getWindowStartAngle(const std::string& name) {
    int16_t start = 0;
    int16_t stop = 0;
    if (!checkWindow(name) || !UMSI::IWindowData::getEdges(name, start, stop)) return 0.0;
    return static_cast<uint16_t>(start) * kSignalStepAngle;
}

double CEfSignalUtility::getWindowStopAngle(const std::string& name) {
    int16_t start = 0;
    int16_t stop = 0;
    if (!checkWindow(name) || !UMSI::IWindowData::getEdges(name, start, stop)) return 0.0;
    // A window through top dead centre ends in the next turn.
    const uint16_t end = static_cast<uint16_t>(stop) < static_cast<uint16_t>(start) ? static_cast<uint16_t>(stop) + 144
                                                                                    : static_cast<uint16_t>(stop);
    return end * kSignalStepAngle;
}

bool CEfSignalUtility::checkWindow(const std::string& name) {
    if (UMSI::IWindowData::getSize(name) > 1) return true;
    if (!reported_ || reportedWindow_ != name) {
        reported_ = true;
        reportedWindow_ = name;
        trace(TCSI::TL_WARNING, "move-enable window \"" + name + "\" is missing or too short");
    }
    return false;
}

}  // namespace EMMCmd
