#pragma once
// The mode controller as the bus client and other callers reach it.
#include <cstdint>

namespace MACI {

class IMachineController {
public:
    virtual ~IMachineController() = default;
    // false adds a mode-change block, true removes one.
    virtual void setModeChangeAllowed(bool allowed) = 0;
    virtual void enterEmbroideryMode() = 0;
    virtual void enterPreviousMode() = 0;
    virtual void enterPreviousRunMode() = 0;
    virtual void enterProductionTestMode(int32_t subMode) = 0;
    virtual void enterServiceMode(int32_t subMode) = 0;
    virtual void enterSetupMode(int32_t subMode) = 0;
    virtual void enterSewingMode() = 0;
    virtual void enterStitchRegulatorMode(int32_t subMode) = 0;
    virtual void enterUICalibrationMode() = 0;
    // Asks for the end of the run; taken only while a mode is entered.
    virtual void terminate() = 0;
};

}  // namespace MACI
