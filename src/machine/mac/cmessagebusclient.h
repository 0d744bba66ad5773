#pragma once
// Connects the machine controller to the message bus: mode requests, mode-change
// locks, the end of the welcome screen and the end of the run. Owns the machine
// controller's parameter groups "MAC" and "MACHistory".
#include <atomic>
#include <memory>

#include "msbi/cmsgbusclient.h"
#include "pari/cpublicparamsetpacker.h"
#include "symi/cconfirmationtoken.h"

namespace MACI {
class IMachineController;
}

namespace MAC {

class CStartupModeInvestigator;

class CMessageBusClient : public MSBI::CMsgBusClient, public PARI::CPublicParamSetPacker::CPublicParamSetPackerCB {
public:
    // Required: the thread and the mode controller. Creates the two groups on the
    // calling thread, which must be the manager's.
    CMessageBusClient(const char* name, MACI::IMachineController* controller, OMThread* thread);
    ~CMessageBusClient() override;

    const char* getName() override { return name_; }

    // True when the message bus's manager exists.
    bool resolveRelations();
    // Loads "MACHistory" and, only when that succeeded, the group named after
    // the manager; true when both loaded. Loading announces every parameter.
    bool readConfiguration();
    // Subscribes with priority 1, enables the bus types it handles and starts.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate();

    void setInvestigator(CStartupModeInvestigator* investigator) { investigator_.store(investigator); }

    void onMsgAllowChangeRunMode(const MSBI::CMsgAllowChangeRunMode& message) override;
    void onMsgEnterInitialMode(const MSBI::CMsgEnterInitialMode& message) override;
    void onMsgEnterSewingMode(const MSBI::CMsgEnterSewingMode& message) override;
    void onMsgEnterEmbroideryMode(const MSBI::CMsgEnterEmbroideryMode& message) override;
    void onMsgEnterSetupMode(const MSBI::CMsgEnterSetupMode& message) override;
    void onMsgEnterServiceMode(const MSBI::CMsgEnterServiceMode& message) override;
    void onMsgEnterProductionTestMode(const MSBI::CMsgEnterProductionTestMode& message) override;
    void onMsgEnterPreviousRunMode(const MSBI::CMsgEnterPreviousRunMode& message) override;
    void onMsgEnterStitchRegulatorMode(const MSBI::CMsgEnterStitchRegulatorMode& message) override;
    void onMsgTerminateSystem(const MSBI::CMsgTerminateSystem& message) override;

    // A change applied to "MACHistory" is stored at once.
    void onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;

    PARI::CPublicParamSetPacker& getHistoryGroup() const { return *historyGroup_; }
    PARI::CPublicParamSetPacker& getMachineControllerGroup() const { return *machineControllerGroup_; }

private:
    const char* name_;
    MACI::IMachineController* controller_;
    std::unique_ptr<PARI::CPublicParamSetPacker> historyGroup_;
    std::unique_ptr<PARI::CPublicParamSetPacker> machineControllerGroup_;
    std::atomic<CStartupModeInvestigator*> investigator_{nullptr};
};

}  // namespace MAC
