#pragma once
// Two commands run as one: the composite waits for its own trigger before the
// first and runs the second right after the first. It is a reactive object
// on the given thread; its parts report to it and it reports to its own
// command callback. A part that fails ends the composite as failed.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "uhd/isteppercmd.h"

namespace UHD {

class CStepperCmdComposite : public IStepperCmd, public OMReactive {
public:
    enum EState { idle, preparingCmd1, cmd1Prepared, executingCmd1, preparingCmd2, executingCmd2, done };

    // Owns both commands, which take the composite's trigger. A null command
    // or thread is fatal.
    CStepperCmdComposite(IStepperCmdTrigger* trigger, IStepperCmd* first, IStepperCmd* second, OMThread* thread);
    ~CStepperCmdComposite() override;

    void prepare() override;
    void execute() override;
    // A newer composite whose parts both parts absorb (the first part first);
    // otherwise a command the first part, or else the second part, absorbs.
    bool absorb(IStepperCmd* newer) override;
    int32_t getTargetPosition() override { return second_->getTargetPosition(); }
    int32_t calculateMotionTimeUs() override;
    int32_t getStepsToGo() override { return 0; }
    IOPI::CStepperRampStrategyPtr getRampStrategy() override { return {}; }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(idle)); }
    IStepperCmd* getFirst() const { return first_; }
    IStepperCmd* getSecond() const { return second_; }

private:
    // The parts' command callback: events to the composite.
    class CPartCB : public IStepperCmdCB {
    public:
        explicit CPartCB(CStepperCmdComposite& owner) : owner_(owner) {}
        void onDone() override;
        void onFailed() override;
        void onPrepared() override;
        void onTriggered() override {}

    private:
        CStepperCmdComposite& owner_;
    };

    // Queues the event; a refused one is released, not fatal as post() would make it.
    void sendOrRelease(IExfEvent* event);
    void startPart(IStepperCmd* part);

    IStepperCmd* first_;
    IStepperCmd* second_;
    CPartCB partCB_{*this};
    OMStatechartOf<CStepperCmdComposite> chart_;
};

}  // namespace UHD
