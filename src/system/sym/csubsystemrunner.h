#pragma once
// Performs one manager's life-cycle operations on the manager's own thread and
// reports each outcome to the system manager.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthmthreadprioritybooster.h"

class OMTimeout;

namespace SYMI {
class ISubSystemMGR;
}
namespace THMI {
class IThreadOwner;
}

namespace SYM {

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
    bool forgetTimeout(OMTimeout* timeout) override;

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
    EState getState() const { return state_; }

    static constexpr int32_t kTerminateDelayMs = 5;

protected:
    int rootStateDispatch() override;
    void rootStateEnterDefault() override;

private:
    bool isBooting() const;
    bool isRunning() const;
    void post(IExfEvent* event);
    void beginOperation(const char* trace);
    void durationTrace(const std::string& phase);
    SYMI::CConfirmationTokenPtr newToken(const char* phase, SYMI::IManagerCB* callback);
    void doInitialize();
    void enterTerminationPrepared();
    void enterTerminating();
    void leaveTerminating();

    bool resolved_ = false;
    std::string phaseName_;
    THM::CThmThreadPriorityBooster booster_;
    uint64_t stepStart_ = 0;
    uint64_t stepRequest_ = 0;
    SYMI::ISubSystemMGR* manager_;
    SYMI::IManagerCB* systemCallback_;
    EState state_ = Registered;
    OMTimeout* terminatingTimeout_ = nullptr;
    bool created_ = false;
    bool initialized_ = false;
};

}  // namespace SYM
