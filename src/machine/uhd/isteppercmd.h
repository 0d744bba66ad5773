#pragma once
// One motion job of a stepper axis. A command does not move anything itself:
// its executor prepares and runs the motion, its trigger decides when the
// prepared motion starts, and the command passes their reports on to its one
// command callback (the runner, or a composite for its parts).
#include <cstdint>

#include "iopi/istepperrampstrategy.h"
#include "uhd/isteppercmdexecutorcb.h"
#include "uhd/isteppercmdtriggercb.h"

namespace UHD {

class IStepperCmdExecutor;
class IStepperCmdTrigger;

class IStepperCmd : public IStepperCmdTriggerCB, public IStepperCmdExecutorCB {
public:
    // The command's reports; the runner implements it.
    class IStepperCmdCB {
    public:
        virtual ~IStepperCmdCB() = default;
        virtual void onDone() = 0;
        virtual void onFailed() {}
        virtual void onPrepared() = 0;
        virtual void onTriggered() = 0;
    };

    // Either may be null; both belong to the axis handler and outlive the command.
    IStepperCmd(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor);
    ~IStepperCmd() override = default;

    // IStepperCmdTriggerCB: passed on to the command callback.
    void onTriggered() override;
    // Starts the prepared motion (fatal without an executor).
    virtual void execute();
    // The command has ended: its trigger hears onCmdDone.
    virtual void onFinished();
    // Takes over a newer command; true when it did (the newer one is then dropped).
    virtual bool absorb(IStepperCmd* newer) = 0;
    virtual int32_t getTargetPosition() = 0;
    virtual int32_t calculateMotionTimeUs() = 0;
    // The trigger's window time; 0 without trigger.
    virtual int32_t getTriggerWindowTimeUs();
    virtual int32_t getStepsToGo() = 0;
    virtual IOPI::CStepperRampStrategyPtr getRampStrategy() = 0;
    // Prepares the motion (fatal without an executor).
    virtual void prepare();
    // ok: arms the trigger (without one the command counts as triggered at
    // once); not ok: resets the trigger.
    virtual void onPrepared(bool ok);

    // IStepperCmdExecutorCB: passed on to the command callback.
    void onExecuted() override;
    void onExecutionFailed() override;
    void onPrepared() override;

    // True without trigger.
    bool isTriggerInWindow();

    void setAbsorbable(bool absorbable) { absorbable_ = absorbable; }
    bool isAbsorbable() const { return absorbable_; }
    void setTag(int32_t tag) { tag_ = tag; }
    int32_t getTag() const { return tag_; }
    void setCB(IStepperCmdCB* callback) { callback_ = callback; }
    IStepperCmdCB* getCB() const { return callback_; }
    IStepperCmdTrigger* getTrigger() const { return trigger_; }
    void setTrigger(IStepperCmdTrigger* trigger) { trigger_ = trigger; }
    IStepperCmdExecutor* getExecutor() const { return executor_; }

protected:
    // Same trigger and executor as this command.
    bool sharesCompanions(const IStepperCmd& other) const {
        return other.trigger_ == trigger_ && other.executor_ == executor_;
    }

private:
    bool absorbable_ = true;
    int32_t tag_ = 0;
    IStepperCmdCB* callback_ = nullptr;
    IStepperCmdExecutor* executor_;
    IStepperCmdTrigger* trigger_;
};

}  // namespace UHD
