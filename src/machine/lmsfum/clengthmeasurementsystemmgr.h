#pragma once
// The length measurement's subsystem manager ("LMS"): the measurement
// statechart, the configuration, the sensitivity adjustment and, in the
// sub-mode "CalibrationButtonhole", the buttonhole calibration.
#include "lmsi/ilengthmeasurementsystemmgr.h"

namespace LMSFum {

class CButtonHoleCalibration;
class CLengthMeasurementSystem;
class CLMSFumConfiguration;
class CSensitivityAdjust;

class CLengthMeasurementSystemMGR : public LMSI::ILengthMeasurementSystemMGR {
public:
    static constexpr int32_t kCalibrationButtonhole = 93;

    CLengthMeasurementSystemMGR();
    ~CLengthMeasurementSystemMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CButtonHoleCalibration* getCalibration() const { return calibration_; }
    CLMSFumConfiguration* getConfiguration() const { return configuration_; }
    CLengthMeasurementSystem* getMeasurement() const { return measurement_; }
    CSensitivityAdjust* getSensitivityAdjust() const { return sensitivityAdjust_; }

private:
    // Ends the calibration; it deletes itself once it has left the bus.
    void endCalibration(SYMI::CConfirmationTokenPtr token);

    CButtonHoleCalibration* calibration_ = nullptr;
    CLMSFumConfiguration* configuration_ = nullptr;
    CLengthMeasurementSystem* measurement_ = nullptr;
    CSensitivityAdjust* sensitivityAdjust_ = nullptr;
};

}  // namespace LMSFum
