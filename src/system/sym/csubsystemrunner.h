#pragma once
// Performs one manager's life-cycle operations on the manager's own thread and
// reports each outcome to the system manager.
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthmthreadprioritybooster.h"

namespace SYMI {
class ISubSystemMGR;
}
namespace THMI {
class IThreadOwner;
}

namespace SYM {

class evSYMEnterRunMode;
class evSYMPrepareModeChange;

class CSubSystemRunner : public OMReactive, public SYMI::IManagerCB {
public:
    enum EState {
        Registered,
        SubSystemCreated,
        RelationsResolved,
        ConfigurationRead,
        Initializing,
        Calibrating,
        ModeChangePrepared,
        EnteringRunMode,
        RunModeEntered,
        FatalErrorOccured,
        TerminationPrepared,
        Terminating,
        Ended,
    };

    // Binds itself to the manager's thread (fatal when it has none) and rests in Registered.
    CSubSystemRunner(SYMI::ISubSystemMGR* manager, SYMI::IManagerCB* systemCallback);
    ~CSubSystemRunner() override;  // deletes the manager

    bool startBehavior() override;

    // Called on the system manager's thread; each queues an event.
    void nextStep();
    void enterRunMode(int32_t runMode, int32_t subMode);
    void prepareModeChange(int32_t runMode, int32_t subMode);
    bool fatalError();
    void systemInitialized();
    void systemCalibrated();
    void requestTermination();  // queues evSYMTerminate

    void confirmDone() override;
    void confirmFailed() override;

    THMI::IThreadOwner* getManager() const;
    bool isResolved() const { return resolved_; }
    void setResolved(bool resolved) { resolved_ = resolved; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(Registered)); }

    static constexpr int32_t kTerminateDelayMs = 5;

private:
    void buildStatechart();
    void beginOperation(const char* what);
    void durationTrace(const std::string& phase);
    SYMI::CConfirmationTokenPtr newToken(const char* phase, SYMI::IManagerCB* callback);
    // The manager's operations, one per step. The synchronous ones report
    // their result: true when the manager succeeded.
    void create();
    bool resolveRelations();
    bool readConfiguration();
    void initialize();
    void calibrate();
    void postCalibrate();
    void noteRunMode(const evSYMEnterRunMode& event);
    void enterRunModeOperation();
    void start();
    void prepareModeChangeOperation(const evSYMPrepareModeChange& event);
    void systemInitializedNotice();
    void prepareTerminate();
    void terminateOperation();
    // The outcome of a synchronous step, to the system manager.
    void stepDone();
    void stepFailed();

    bool resolved_ = false;
    std::string phaseName_;
    THM::CThmThreadPriorityBooster booster_;
    uint64_t stepStart_ = 0;
    // Written by the requesting thread, read by the runner's own in the duration trace.
    std::atomic<uint64_t> stepRequest_{0};
    SYMI::ISubSystemMGR* manager_;
    SYMI::IManagerCB* systemCallback_;
    bool created_ = false;
    bool initialized_ = false;
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
    OMStatechartOf<CSubSystemRunner> chart_{this, "CSubSystemRunner"};
};

}  // namespace SYM
