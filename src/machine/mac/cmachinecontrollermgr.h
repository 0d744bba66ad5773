#pragma once
// The machine controller's subsystem manager: makes the mode controller the mode
// master, opens message delivery, chooses the start-up mode and keeps the
// machine's usage counters.
#include <memory>

#include "maci/imachinecontrollermgr.h"

namespace MAC {

class CChangeRunModeCB;
class CMachineObserver;
class CMaintenanceWatchDog;
class CMessageBusClient;
class CModeController;
class CStartupModeInvestigator;

class CMachineControllerMGR : public MACI::IMachineControllerMGR {
public:
    CMachineControllerMGR();
    ~CMachineControllerMGR() override;

    const char* getName() const override { return "MAC"; }
    uint32_t getDefaultPriority() const override { return 25; }

    MACI::IMachineController* getMachineController() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void onSystemInitialized() override;
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doPostCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareModeChange(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CModeController* getModeController() const { return modeController_; }
    CStartupModeInvestigator* getInvestigator() const { return investigator_; }
    CMessageBusClient* getBusClient() const { return busClient_; }
    CMachineObserver* getMachineObserver() const { return machineObserver_; }
    CMaintenanceWatchDog* getWatchDog() const { return watchDog_; }

private:
    // The seven read-only information parameters (version, drive, memory, simulation).
    void publishInformationParameters();
    void deleteInvestigator();

    CChangeRunModeCB* changeRunModeCB_ = nullptr;
    CModeController* modeController_ = nullptr;
    CMessageBusClient* busClient_ = nullptr;
    CStartupModeInvestigator* investigator_ = nullptr;
    CMachineObserver* machineObserver_ = nullptr;
    CMaintenanceWatchDog* watchDog_ = nullptr;
};

}  // namespace MAC
