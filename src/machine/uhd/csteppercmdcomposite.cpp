#include "uhd/csteppercmdcomposite.h"

#include "fatal/assertionfailed.h"
#include "uhd/uhdevents.h"

namespace UHD {

CStepperCmdComposite::CStepperCmdComposite(IStepperCmdTrigger* trigger, IStepperCmd* first, IStepperCmd* second,
                                           OMThread* thread)
    : IStepperCmd(trigger, nullptr),
      OMReactive(thread),
      first_(first),
      second_(second),
      chart_(this, "CStepperCmdComposite") {
    TQX_CHECK(first != nullptr && second != nullptr && thread != nullptr);
    first_->setTrigger(trigger);
    second_->setTrigger(trigger);

    using C = CStepperCmdComposite;
    auto idleState = chart_.leaf("idle").tag(idle);
    auto working = chart_.orState("working");
    auto preparing1 = chart_.leaf("preparingCmd1", working).tag(preparingCmd1);
    auto prepared1 = chart_.leaf("cmd1Prepared", working).tag(cmd1Prepared);
    auto executing1 = chart_.leaf("executingCmd1", working).tag(executingCmd1);
    auto preparing2 = chart_.leaf("preparingCmd2", working).tag(preparingCmd2);
    auto executing2 = chart_.leaf("executingCmd2", working).tag(executingCmd2);
    auto doneState = chart_.leaf("done").tag(done);

    chart_.on<evStepperCmdPrepared>(idleState).action([](C& o) { o.startPart(o.first_); }).to(preparing1);
    chart_.on<evStepperCmdPrepared>(preparing1).action([](C& o) { o.IStepperCmd::onPrepared(); }).to(prepared1);
    chart_.on<evStepperCmdTriggered>(prepared1).action([](C& o) { o.first_->execute(); }).to(executing1);
    chart_.on<evStepperCmdPrepared>(prepared1).action([](C& o) { o.first_->prepare(); }).to(preparing1);
    chart_.on<evStepperCmdDone>(executing1)
        .action([](C& o) {
            o.first_->setCB(nullptr);
            o.startPart(o.second_);
        })
        .to(preparing2);
    chart_.on<evStepperCmdPrepared>(preparing2).action([](C& o) { o.second_->execute(); }).to(executing2);
    chart_.on<evStepperCmdDone>(executing2).action([](C& o) { o.IStepperCmd::onExecuted(); }).to(doneState);
    chart_.on<evStepperCmdFailed>(working).action([](C& o) { o.IStepperCmd::onExecutionFailed(); }).to(doneState);
    setRootState(chart_.getRoot());
    startBehavior();
}

CStepperCmdComposite::~CStepperCmdComposite() {
    setRootState(nullptr);
    delete first_;
    delete second_;
}

void CStepperCmdComposite::sendOrRelease(IExfEvent* event) {
    if (!send(event)) event->release();
}

void CStepperCmdComposite::startPart(IStepperCmd* part) {
    part->setCB(&partCB_);
    part->prepare();
}

void CStepperCmdComposite::prepare() { sendOrRelease(new evStepperCmdPrepared()); }

void CStepperCmdComposite::execute() { sendOrRelease(new evStepperCmdTriggered()); }

bool CStepperCmdComposite::absorb(IStepperCmd* newer) {
    if (auto* composite = dynamic_cast<CStepperCmdComposite*>(newer)) {
        if (first_->absorb(composite->first_) && second_->absorb(composite->second_)) return true;
    }
    return first_->absorb(newer) || second_->absorb(newer);
}

int32_t CStepperCmdComposite::calculateMotionTimeUs() {
    return first_->calculateMotionTimeUs() + second_->calculateMotionTimeUs();
}

void CStepperCmdComposite::CPartCB::onDone() { owner_.sendOrRelease(new evStepperCmdDone()); }

void CStepperCmdComposite::CPartCB::onFailed() { owner_.sendOrRelease(new evStepperCmdFailed()); }

void CStepperCmdComposite::CPartCB::onPrepared() { owner_.sendOrRelease(new evStepperCmdPrepared()); }

}  // namespace UHD
