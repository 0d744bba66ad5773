#pragma once
// Connects the machine controller to the message bus: mode requests, mode-change
// locks, the end of the welcome screen and the end of the run.
#include <atomic>

#include "msbi/cmsgbusclient.h"
#include "symi/cconfirmationtoken.h"

namespace MACI {
class IMachineController;
}

namespace MAC {

class CStartupModeInvestigator;

class CMessageBusClient : public MSBI::CMsgBusClient {
public:
    // Required: the thread and the mode controller.
    CMessageBusClient(const char* name, MACI::IMachineController* controller, OMThread* thread);
    ~CMessageBusClient() override;

    const char* getName() override { return name_; }

    // True when the message bus's manager exists.
    bool resolveRelations();
    // Subscribes with priority 1, enables the bus types it handles and starts.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate();

    void setInvestigator(CStartupModeInvestigator* investigator) { investigator_.store(investigator); }

    void onMsgAllowChangeRunMode(MSBI::CMsgAllowChangeRunMode* message) override;
    void onMsgEnterInitialMode(MSBI::CMsgEnterInitialMode* message) override;
    void onMsgEnterSewingMode(MSBI::CMsgEnterSewingMode* message) override;
    void onMsgEnterEmbroideryMode(MSBI::CMsgEnterEmbroideryMode* message) override;
    void onMsgEnterSetupMode(MSBI::CMsgEnterSetupMode* message) override;
    void onMsgEnterServiceMode(MSBI::CMsgEnterServiceMode* message) override;
    void onMsgEnterProductionTestMode(MSBI::CMsgEnterProductionTestMode* message) override;
    void onMsgEnterPreviousRunMode(MSBI::CMsgEnterPreviousRunMode* message) override;
    void onMsgEnterStitchRegulatorMode(MSBI::CMsgEnterStitchRegulatorMode* message) override;
    void onMsgTerminateSystem(MSBI::CMsgTerminateSystem* message) override;

private:
    const char* name_;
    MACI::IMachineController* controller_;
    std::atomic<CStartupModeInvestigator*> investigator_{nullptr};
};

}  // namespace MAC
