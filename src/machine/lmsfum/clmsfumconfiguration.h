#pragma once
// The length measurement's stored settings and its parameter group
// "SRC_CALIBRATION_LMS" with the calibrated sensitivities of both channels and
// the flag that the buttonhole calibration stored them.
#include <cstdint>
#include <memory>

#include "pari/cmsgparchangeparameter.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace LMSFum {

class CLMSFumConfiguration : public SERI::IComplexType,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "LMSFum_CLMSFumConfiguration";
    static constexpr const char* kGroupName = "SRC_CALIBRATION_LMS";

    CLMSFumConfiguration();
    ~CLMSFumConfiguration() override;

    // Loads the stored object and the group; a missing copy keeps the defaults.
    bool readConfiguration();
    void doInitialize(SYMI::CConfirmationTokenPtr token);

    int32_t getCalibrationCorrection() const { return calibrationCorrection_; }
    bool isFilterCircuitEnable() const { return filterCircuitEnable_; }
    int32_t getCalibrateFineDetectMinCount() const { return calibrateFineDetectMinCount_; }
    int32_t getStopDelayMs() const { return stopDelayMs_; }
    int32_t getOffset9mmCorrection() const { return offset9mmCorrection_; }
    int32_t getCalibratePreDetectMinCount() const { return calibratePreDetectMinCount_; }
    int32_t getSignalAdjustDelay() const { return signalAdjustDelay_; }
    int32_t getCalibrateStepperMoveRepeater() const { return calibrateStepperMoveRepeater_; }
    int32_t getCalibrateStepperSinglePeriod() const { return calibrateStepperSinglePeriod_; }

    // The group's values; a missing parameter or one without a value is fatal.
    int32_t getSensitivityA() const;
    int32_t getSensitivityB() const;
    bool isCalibrationDone() const;
    // Change requests to the group; they are applied when delivered.
    void setSensitivityA(int32_t value);
    void setSensitivityB(int32_t value);
    void setCalibrationDone(bool done);

    PARI::CPublicParamSetPacker& getParameters() const { return *parameters_; }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    int32_t calibrationCorrection_ = 0;
    bool filterCircuitEnable_ = false;
    int32_t calibrateFineDetectMinCount_ = 10;
    int32_t stopDelayMs_ = 0;
    uint16_t objectId_ = 1;
    int32_t offset9mmCorrection_ = 0;
    int32_t calibratePreDetectMinCount_ = 1;
    int32_t signalAdjustDelay_ = 100;
    int32_t calibrateStepperMoveRepeater_ = 8;
    int32_t calibrateStepperSinglePeriod_ = 1500000;
    std::unique_ptr<PARI::CPublicParamSetPacker> parameters_;
};

}  // namespace LMSFum
