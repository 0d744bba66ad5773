#pragma once
// Follows the length-control mode SEW_LENGTH_CONTROL_MODE and its switches:
// switches the length-measurement sensor on and off by the mode in force,
// brings the mode and its switch into the control links when a pattern with
// length control comes into scope, and rewinds the combination to the pattern
// that fits the mode.
#include "swc/coutoperation.h"

namespace SWC {

class CSwcCombinationStarter;
class CSwcLMSSensorCB;

class COutOpLengthControlMode : public COutOperation {
public:
    // A null sensor link is fatal.
    COutOpLengthControlMode(ISewingController* controller, CSwcLMSSensorCB* lmsSensor);

    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

    // Each switches the sensor, writes the mode and its switch, and answers
    // applyLengthControlMode for SEW_LENGTH_CONTROL_MODE.
    bool enterLmsMode(bool recording);
    bool enterStitchCounterMode(bool recording);
    bool enterMmCounterMode(bool recording);
    bool enterManualMode(bool on);
    // Switches the sensor by the current mode and hands the mode to the
    // combination starter; false for the seven known modes and when there is
    // nothing to apply, true for any other mode value.
    bool applyLengthControlMode(int32_t id);
    void forwardToStarter(const ParameterPtr& mode);

private:
    void sensorOn();
    void sensorOff();
    void writeModeAndSwitch(int32_t mode, int32_t switchId, bool value);
    void refresh();

    CSwcLMSSensorCB* itsLmsSensor;
    CSwcCombinationStarter* itsCombinationStarter;
};

}  // namespace SWC
