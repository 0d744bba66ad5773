#pragma once
// Runs the stepper commands of one axis strictly one after the other on the
// axis handler's thread: prepare, arm the trigger, start the motion when it
// fires, watch it with a time-out, report the end to the handler, publish the
// axis position and start the next queued command. While a command waits for
// its trigger, newer commands it can absorb are merged into it. The commands'
// reports (from any thread) only post events to the runner.
#include <cstdint>
#include <list>
#include <memory>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "tcsi/cobservablelong.h"
#include "uhd/isteppercmd.h"

namespace UHD {

class CStepperCmdRunner : public OMReactive,
                          public IStepperCmd::IStepperCmdCB,
                          public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState { idle, prepared, pendingPrepares, executing, abortPending };

    // The handler's view of its commands; called on the runner's thread. The
    // command is deleted right after the call.
    class IStepperCmdRunnerCB {
    public:
        virtual ~IStepperCmdRunnerCB() = default;
        virtual void onStepperCmdDone(IStepperCmd* command) = 0;
        virtual void onStepperCmdFailed(IStepperCmd*) {}
    };

    // A null thread is fatal. The position observable is named after the
    // calling thread ("<name>-Pos").
    explicit CStepperCmdRunner(OMThread* thread);
    ~CStepperCmdRunner() override;

    void setCB(IStepperCmdRunnerCB* callback) { callback_ = callback; }
    // Takes the command over: absorbed by a queued one, started, or queued.
    void execute(IStepperCmd* command);
    // Drops the queue and the current command while it waits for its trigger
    // or prepares again; a motion already running, or a first preparation,
    // runs to its end.
    void abortAll();
    bool isBusy() const { return current_ != nullptr; }
    uint32_t getCommandCount() const { return static_cast<uint32_t>(queue_.size()) + (current_ != nullptr ? 1 : 0); }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(idle)); }
    const TCSI::CObservableLong& getPositionObservable() const { return *position_; }
    // The time-out in ms watching a motion expected to take calculatedUs.
    static uint32_t timeoutMs(int32_t calculatedUs);

    // IStepperCmdCB
    void onDone() override;
    void onFailed() override;
    void onPrepared() override;
    void onTriggered() override;
    // The motion did not report its end in time.
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    int takeEvent(IExfEvent* event) override;
    // Queues the event; a refused one is released, not fatal as post() would make it. False if refused.
    bool sendOrRelease(IExfEvent* event);
    // Asks for a look at the queue unless one is waiting: the look covers every command queued.
    void checkPending();
    bool absorbIntoCurrent();
    void startMotion();
    void complete();
    void fail();
    void discardCurrent();
    void startNext();
    void prepareCurrent();
    int32_t usSinceStart() const;

    int32_t calculated_ = 0;
    int64_t startStamp_ = 0;
    std::atomic<int32_t> interruptTime_{0};
    std::atomic<bool> interruptPending_{false};
    IStepperCmd* current_ = nullptr;
    std::unique_ptr<TCSI::CObservableLong> position_;
    IStepperCmdRunnerCB* callback_ = nullptr;
    std::list<IStepperCmd*> queue_;
    // An abort or a look at the queue sent and not yet taken: one covers any asked for after it,
    // so a burst of requests never takes more than one of each from their pools.
    bool abortWaiting_ = false;
    bool checkWaiting_ = false;
    OMStatechartOf<CStepperCmdRunner> chart_;
};

}  // namespace UHD
