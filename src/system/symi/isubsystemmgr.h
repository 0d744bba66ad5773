#pragma once
// The interface of every subsystem manager: one operation per life-cycle phase,
// most of them confirming at once, and the run-mode entry split by mode.
#include <cstdint>

#include "symi/cconfirmationtoken.h"
#include "thmi/ithreadowner.h"

namespace SYMI {

class ISubSystemMGR : public THMI::IThreadOwner {
public:
    ISubSystemMGR() = default;
    ~ISubSystemMGR() override;  // unregisters from the thread manager

    virtual void doCalibrate(CConfirmationTokenPtr token);
    virtual void doCreateSubSystem() = 0;
    virtual void onLeaveRunning() {}
    virtual void onEmbroideryModeEntered(CConfirmationTokenPtr token);
    virtual void doEnterEmbroideryMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void doEnterProductionTestMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void doEnterSergerMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void doEnterServiceMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void doEnterSetupMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void onSewingModeEntered(CConfirmationTokenPtr token);
    virtual void doEnterSewingMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void onStitchRegulatorModeEntered(CConfirmationTokenPtr token);
    virtual void doEnterStitchRegulatorMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void onUICalibrationModeEntered(CConfirmationTokenPtr token);
    virtual void doEnterUICalibrationMode(int32_t subMode, CConfirmationTokenPtr token);
    virtual void doInitialize(CConfirmationTokenPtr token) = 0;
    virtual void doPostCalibrate(CConfirmationTokenPtr token);
    virtual void doPrepareModeChangeAndConfirm(CConfirmationTokenPtr token);
    virtual void onPrepareModeChange() {}
    virtual void doPrepareModeChange(int32_t runMode, int32_t subMode, CConfirmationTokenPtr token);
    virtual void doPrepareTerminate(CConfirmationTokenPtr token);
    virtual bool doReadConfiguration() = 0;
    virtual bool doResolveRelations() = 0;
    virtual void doStart() {}
    virtual void doTerminate() = 0;
    virtual void onFatalError() {}
    virtual void onSystemCalibrated() {}
    virtual void onSystemInitialized() {}
    virtual void onRunModeEntered(int32_t runMode, int32_t subMode, CConfirmationTokenPtr token);
    virtual void enterRunMode(int32_t runMode, int32_t subMode, CConfirmationTokenPtr token);

    // Stores the modes and calls the entry operation of the run mode; fatal for
    // run mode 7 and for values outside the table.
    void doEnterRunMode(int32_t runMode, int32_t subMode, CConfirmationTokenPtr token);
    int32_t getRunMode() const { return runMode_; }
    int32_t getSubMode() const { return subMode_; }
    // Hands the manager to the thread manager, which gives it its thread.
    void registerWithThreadManager();

private:
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace SYMI
