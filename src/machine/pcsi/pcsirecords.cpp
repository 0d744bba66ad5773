/*
 * Fills the records handed along one control step: the measurement goes into the thickness result,
 * and that result into the inputs of the pressure setting and the controller. The time stamp is
 * taken once, with the measurement, and then copied, so later records still tell when the sample
 * was taken.
 */
#include "pcsi/pcsirecords.h"

#include "ossi/iosservicemgr.h"

namespace PCSI {

void CPCSFabricThicknessInput::fill(float distanceMm, int32_t speedRpm, float angleDegrees, bool steady,
                                    float positionMm, bool invalid) {
    distance = distanceMm;
    speed = speedRpm;
    angle = angleDegrees;
    steadySample = steady;
    position = positionMm;
    positionInvalid = invalid;
    OSSI::getTimeStamp(timeStamp);
}

void CPCSFabricThicknessResult::fill(const CPCSFabricThicknessInput& input, float steady, float calculated,
                                     bool wasMeasured) {
    position = input.position;
    measured = wasMeasured;
    calculatedThickness = calculated;
    steadyThickness = steady;
    positionInvalid = input.positionInvalid;
    timeStamp = input.timeStamp;
    speed = input.speed;
}

void CPCSPressureSettingInput::fill(int32_t nominal, const CPCSFabricThicknessResult& thickness) {
    // Assigns the whole base part, so a field added to the thickness result is carried along too.
    static_cast<CPCSFabricThicknessResult&>(*this) = thickness;
    nominalPressure = nominal;
}

void CPCSPressureControllerInput::fill(int32_t required, const CPCSFabricThicknessResult& thickness) {
    static_cast<CPCSFabricThicknessResult&>(*this) = thickness;
    requiredPressure = required;
}

}  // namespace PCSI
