#pragma once
// Works out the mode the machine starts in: automatic update, production test,
// the service key, the start-up file, or the welcome screen and the equipment.
#include <atomic>
#include <cstdint>

#include "auci/iaucpreferredmodecb.h"
#include "framework/omreactive.h"
#include "symi/cconfirmationtoken.h"

class OMTimeout;

namespace MAC {

class CModeController;

class CStartupModeInvestigator : public OMReactive, public AUCI::IAUCPreferredModeCB {
public:
    enum EState {
        Idle,  // before the statechart starts
        StartingUp,
        AutomaticUpdate,
        ProductionTest,
        WelcomeScreen,
        InvestigationDone,
    };

    static constexpr int32_t kWelcomeMs = 800;
    static constexpr int32_t kWelcomeDebugMs = 10000;

    CStartupModeInvestigator(CModeController* controller, OMThread* thread);
    ~CStartupModeInvestigator() override;
    bool forgetTimeout(OMTimeout* timeout) override;

    bool resolveRelations() { return true; }
    // Starts the statechart; failure is reported on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Queues the end of the investigation with a share of the token.
    void deinitialize(SYMI::CConfirmationTokenPtr token);

    void onPreferredMode(int32_t valid, int32_t subMode, int32_t runMode) override;
    // The production-test controller's answer.
    void onProductionTestPreferredMode(int32_t valid, int32_t subMode, int32_t runMode);

    // The service key: the host's Control key at start-up (never held without a window).
    static bool isServiceKeyPressed();

    EState getState() const { return state_.load(); }

protected:
    int rootStateDispatch() override;
    void rootStateEnterDefault() override;

private:
    void post(IExfEvent* event);
    void enterAutomaticUpdate();
    void enterProductionTest();
    void afterProductionTest();
    void enterWelcomeScreen();
    void decideFromEquipment();
    void choose(int32_t runMode, int32_t subMode);

    CModeController* controller_;
    std::atomic<EState> state_{Idle};
    bool stitchRegulatorFoot_ = false;
    OMTimeout* welcomeTimeout_ = nullptr;
};

}  // namespace MAC
