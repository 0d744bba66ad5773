#pragma once
// Works out the mode the machine starts in: automatic update, production test,
// the service key, the start-up file, or the welcome screen and the equipment.
#include <atomic>
#include <cstdint>
#include <string>

#include "auci/iaucpreferredmodecb.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "srci/iptcpreferredmodecb.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"

namespace PARI {
class IParameterSet;
}
namespace VFM {
class CKeyCodeHandler;
}

namespace MAC {

class CModeController;
class CStartupKeyState;

// The two controllers answer through interfaces whose operations share one
// signature: each answer gets a name of its own.
class CAutomaticUpdateAnswer : public AUCI::IAUCPreferredModeCB {
public:
    void onPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) final {
        onAutomaticUpdatePreferredMode(flag, subMode, runMode);
    }
    virtual void onAutomaticUpdatePreferredMode(int32_t flag, int32_t subMode, int32_t runMode) = 0;
};

class CProductionTestAnswer : public SRCI::IPTCPreferredModeCB {
public:
    void onPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) final {
        onProductionTestPreferredMode(flag, subMode, runMode);
    }
    virtual void onProductionTestPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) = 0;
};

class CStartupModeInvestigator : public TCSI::CObservableReactive,
                                 public CProductionTestAnswer,
                                 public CAutomaticUpdateAnswer,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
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
    static constexpr int32_t kServiceKeyFunction = 29;
    static constexpr int32_t kSecondKeyFunction = 28;
    static constexpr int32_t kStitchRegulatorFootParameter = PARI::DQP_PRESSER_FOOT_INSTALLED;
    static constexpr int32_t kWelcomeTextParameter = PARI::TQX_WELCOME_TEXT;

    // The controller and the thread are required; group is the machine
    // controller's parameter group "MAC" (none: no welcome text). Builds the
    // key-code handler and the two key states on the thread; must be called
    // on that thread.
    CStartupModeInvestigator(CModeController* controller, OMThread* thread, const PARI::IParameterSet* group = nullptr);
    // Fatal once started and not yet done.
    ~CStartupModeInvestigator() override;

    // The machine controller's parameter group "MAC", not owned (null: none).
    void setParameterGroup(const PARI::IParameterSet* group) { group_ = group; }

    bool resolveRelations() { return true; }
    // Starts the statechart, the key-code handler and, once that started, the
    // two key states; failure is reported on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Deinitialises the key states and queues the end of the investigation,
    // each with a share of the token.
    void deinitialize(SYMI::CConfirmationTokenPtr token);

    void onAutomaticUpdatePreferredMode(int32_t flag, int32_t subMode, int32_t runMode) override;
    void onProductionTestPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) override;
    // Parameter 248: the stitch-regulator foot.
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(Idle)); }
    VFM::CKeyCodeHandler* getKeyCodeHandler() const { return keyCodeHandler_; }
    CStartupKeyState* getServiceKeyState() const { return serviceKey_; }
    CStartupKeyState* getSecondKeyState() const { return secondKey_; }

private:
    void deinitializeKeyStates(SYMI::CConfirmationTokenPtr token);
    void askAutomaticUpdate();
    void askProductionTest();
    bool isServiceKeyPressed() const;
    // Reads the start-up file and runs its script; true when it named the mode,
    // which then went to the mode controller.
    bool startedFromFile();
    void showWelcomeScreen();
    void decideFromEquipment();
    // The start-up mode goes to the mode controller; the key states end.
    void choose(int32_t runMode, int32_t subMode);
    std::string getWelcomeText() const;

    CModeController* controller_;
    const PARI::IParameterSet* group_;
    VFM::CKeyCodeHandler* keyCodeHandler_ = nullptr;
    CStartupKeyState* serviceKey_ = nullptr;
    CStartupKeyState* secondKey_ = nullptr;
    bool stitchRegulatorFoot_ = false;
    int32_t welcomeMs_ = kWelcomeMs;
    OMStatechartOf<CStartupModeInvestigator> chart_{this, "CStartupModeInvestigator"};
};

}  // namespace MAC
