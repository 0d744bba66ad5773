#pragma once
// The manual speed sensor's subsystem manager ("MSS", priority 13).
#include <memory>

#include "symi/isubsystemmgr.h"

namespace MSSOM2 {

class CManualSpeedSensor;

class CManualSpeedSensorMGR : public SYMI::ISubSystemMGR {
public:
    CManualSpeedSensorMGR();
    ~CManualSpeedSensorMGR() override;

    // Once at start-up; null or a second call is fatal. Registers with the system manager.
    static void setInstance(CManualSpeedSensorMGR* manager);

    const char* getName() const override { return "MSS"; }
    uint32_t getDefaultPriority() const override { return 13; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    // The pollers stop for good before the sensor goes.
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CManualSpeedSensor* getSensor() const { return sensor_.get(); }

private:
    std::unique_ptr<CManualSpeedSensor> sensor_;
};

}  // namespace MSSOM2
