#pragma once
// The stitch regulator's subsystem manager ("ASL"): creates the mode
// statechart and the controller on its thread, passes the life cycle on to
// both and turns each entered run mode and sub-mode into the controller's
// flags and the mode entries of both.
#include <cstdint>
#include <memory>

#include "symi/isubsystemmgr.h"

namespace ASL {

class CASL;
class CMode;

class CAutomaticStitchLengthMGR : public SYMI::ISubSystemMGR {
public:
    enum ESubMode : int32_t {
        SensorDQP = 49,
        DQPFirmwareAutoUpdate = 104,
        CalibrateThreadTension = 110,
        DifferenceWeightMeasurement = 111,
    };

    CAutomaticStitchLengthMGR();
    ~CAutomaticStitchLengthMGR() override;

    // Once at start-up; null or a second call is fatal. Registers with the system manager.
    static void setInstance(CAutomaticStitchLengthMGR* manager);
    static CAutomaticStitchLengthMGR* getInstance();

    const char* getName() const override { return "ASL"; }
    uint32_t getDefaultPriority() const override { return 9; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    // Only stops the controller's timer: nothing is recorded.
    void doEnterProductionTestMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CASL* getController() const { return controller_.get(); }
    CMode* getMode() const { return mode_.get(); }

private:
    std::unique_ptr<CASL> controller_;
    std::unique_ptr<CMode> mode_;
};

}  // namespace ASL
