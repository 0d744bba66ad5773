#pragma once
// Drives every registered subsystem manager through the life cycle, one runner
// after the other, into the run mode chosen by the mode master and out again.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtimeouthandle.h"
#include "platform/slowdown.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "thm/cthmthreadprioritybooster.h"

namespace platform {
class EventFlag;
}
namespace SYMI {
class IChangeRunModeCB;
}
namespace THMI {
class IThreadOwner;
}
namespace VER {
class CVersionInfo;
}

namespace SYM {

class CSubSystemList;
class evSYMChangeRunMode;
class evSYMRegisterModeMaster;
class evSYMRegisterSubSystem;
class evSYMTerminate;

class CSystemMGR : public OMReactive, public SYMI::IManagerCB, public SYMI::ISystemMGR {
public:
    enum EState {
        WaitOnFirstSubSystemRegister,
        WaitOnSubSystemRegister,
        CreatingSubSystems,
        ResolvingRelations,
        ReadingConfiguration,
        Initializing,
        Calibrating,
        Postcalibrating,
        Started,
        SettingRunMode,
        RunModeSet,
        PrepareModeChange,
        FatalErrorOccured,
        PrepareTermination,
        Terminating,
        Pause,
        Ended,
    };

    // Time after "Bye" before run() returns.
    static constexpr int32_t kPauseMs = 500;
    // After a fatal error the system terminates by itself when no terminate
    // request came within this time.
    static constexpr int32_t kFatalErrorGraceMs = 3000;
    // Once termination was requested, run() waits at most this long.
    static constexpr int32_t kShutdownLimitMs = 15000 * platform::kSlowdown;
    // How often run() looks whether termination was asked for.
    static constexpr int32_t kIdleLookMs = 1000;

    static void createInstance();       // fatal when it exists
    static CSystemMGR* instance();      // fatal when none
    static CSystemMGR* findInstance();  // null when none
    // Subsystems reach the published manager through SYMI::ISystemMGR.

    ~CSystemMGR() override;
    bool startBehavior() override;

    void registerSubSystem(THMI::IThreadOwner* manager) override;
    void resolveRelation(THMI::IThreadOwner* manager) override;
    void receiveEvChangeRunMode(int32_t runMode, int32_t subMode, SYMI::IChangeRunModeCB* caller) override;
    void receiveEvChangeRunMode(int32_t runMode, SYMI::IChangeRunModeCB* caller) override;  // deprecated
    using SYMI::ISystemMGR::changeRunMode;
    void registerModeMaster(SYMI::IChangeRunModeCB* candidate) override;
    // Queues evSYMTerminate (named apart from the framework's own terminate step).
    void requestTermination() override;
    // Terminates after ms unless the termination has begun by then (for a
    // request passed to the mode master, which may not take it).
    void requestTerminationFallback(int32_t ms) override;

    // Announces that every manager has registered and blocks until the system
    // has terminated. False when the shut-down did not end within its limit.
    static bool run();
    // The announcement part of run(), for callers that dispatch the main
    // thread themselves (tests).
    static void announceSubSystemsRegistered();
    // Waits up to ms for the end of the run; true when it has ended.
    static bool waitForEnd(int32_t ms);

    bool isSubSystemRegistered(const std::string& name) override;
    const VER::CVersionInfo& getVersionInfo() const override { return *version_; }

    void confirmDone() override;
    void confirmFailed() override;

    // For observers and tests: the state and whether a fatal error occurred.
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(WaitOnFirstSubSystemRegister)); }
    bool hasFatalErrorOccurred() const { return fatalErrorOccurred_.load(); }
    static bool lastRunHadFatalError();

    // Called on the system manager's thread each time a run mode has been set
    // and every manager started (after the mode master was told).
    using RunModeSetHook = void (*)(int32_t runMode, int32_t subMode);
    static void setRunModeSetHook(RunModeSetHook hook);
    // Called on the system manager's thread when the termination begins, before
    // the first prepare-terminate step.
    using TerminationHook = void (*)();
    static void setTerminationHook(TerminationHook hook);
    // Called on the system manager's thread when the pause after the last
    // terminate step begins ("Bye"): the run ends when it is over.
    using PauseHook = void (*)();
    static void setPauseHook(PauseHook hook);

private:
    CSystemMGR();
    void buildStatechart();
    // Called first by every entry: traces how long the phase that ends took
    // and starts the clock of the phase that begins.
    void setPhase(EState state);
    void stepCurrent();
    // Traces the phase's banner and starts its first step.
    void beginPhase(EState state, const char* banner);
    void addRunner(THMI::IThreadOwner* manager);
    void firstRegistration(evSYMRegisterSubSystem& event);
    void noSubSystem();
    void enterResolvingRelations();
    void enterStarted();
    void enterSettingRunMode();
    void enterRunModeSet();
    void enterPrepareModeChange();
    void enterFatalErrorOccured();
    void enterTerminate();
    void enterTerminating();
    void enterPause();
    void enterEnded();
    void fatalError();
    void takeModeMaster(evSYMRegisterModeMaster& event);
    void armFallback(evSYMTerminate& event);
    bool isFromMaster(const evSYMChangeRunMode& event) const;
    void takeRunMode(const evSYMChangeRunMode& event);
    // Cursor steps of the walks: true when there is a runner to step.
    bool toNextRunner();
    bool toPreviousRunner();
    // A termination step failed: traced, then the walk goes on.
    bool failedStepToPreviousRunner();
    std::string currentManagerName() const;

    std::mutex namesLock_;
    std::map<std::string, bool> registeredNames_;
    THM::CThmThreadPriorityBooster booster_;
    uint64_t phaseStart_ = 0;
    std::atomic<uint64_t> confirmationTime_{0};
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
    std::atomic<bool> relationsResolved_{false};
    std::unique_ptr<VER::CVersionInfo> version_;
    std::unique_ptr<CSubSystemList> runners_;
    SYMI::IChangeRunModeCB* modeMaster_ = nullptr;
    EState phase_ = WaitOnFirstSubSystemRegister;
    OMTimeoutHandle fatalErrorTimeout_{this};
    OMTimeoutHandle fallbackTimeout_{this};
    bool terminatePending_ = false;
    std::atomic<bool> fatalErrorOccurred_{false};
    OMStatechartOf<CSystemMGR> chart_{this, "CSystemMGR"};
};

}  // namespace SYM
