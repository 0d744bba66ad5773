#pragma once
// The parameter controller's subsystem manager ("PAC").
#include "symi/isubsystemmgr.h"

namespace PAC {

class CParameterController;

class CParameterControllerMGR : public SYMI::ISubSystemMGR {
public:
    CParameterControllerMGR() = default;
    ~CParameterControllerMGR() override;

    const char* getName() const override { return "PAC"; }
    uint32_t getDefaultPriority() const override { return 13; }

    // Makes the controller on the manager's own thread; fatal when one exists.
    void doCreateSubSystem() override;
    // Opens port 1.
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    // Starts the controller's statechart.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    // Closes port 1 and deletes the controller.
    void doTerminate() override;

    CParameterController* getController() const { return controller_; }

    // Fatal for null or a second manager; registers it with the system manager.
    static void setInstance(CParameterControllerMGR* manager);
    static CParameterControllerMGR* getInstance();
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();

private:
    CParameterController* controller_ = nullptr;
};

}  // namespace PAC
