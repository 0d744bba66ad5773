/*
 * Relays between executor, trigger and command callback. Reports go straight up to the callback,
 * if there is one; the trigger is armed not by the executor's onPrepared() but by the separate
 * onPrepared(bool).
 */
#include "uhd/isteppercmd.h"

#include "fatal/assertionfailed.h"
#include "uhd/isteppercmdexecutor.h"
#include "uhd/isteppercmdtrigger.h"

namespace UHD {

IStepperCmd::IStepperCmd(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor)
    : executor_(executor), trigger_(trigger) {}

void IStepperCmd::onTriggered() {
    if (callback_ != nullptr) callback_->onTriggered();
}

void IStepperCmd::execute() {
    TQX_CHECK(executor_ != nullptr);
    // The command passes itself twice, as the job and as the receiver of the executor's reports.
    executor_->execute(this, this);
}

void IStepperCmd::onFinished() {
    if (trigger_ != nullptr) trigger_->onCmdDone(this);
}

int32_t IStepperCmd::getTriggerWindowTimeUs() { return trigger_ != nullptr ? trigger_->getWindowTimeUs() : 0; }

void IStepperCmd::prepare() {
    TQX_CHECK(executor_ != nullptr);
    executor_->prepare(this, this);
}

void IStepperCmd::onPrepared(bool ok) {
    if (!ok) {
        if (trigger_ != nullptr) trigger_->reset();
        return;
    }
    if (trigger_ != nullptr) {
        // The trigger may fire before arm returns, so the callback has to be set and ready for
        // onTriggered by now.
        trigger_->arm(this, this);
    } else if (callback_ != nullptr) {
        callback_->onTriggered();
    }
}

void IStepperCmd::onExecuted() {
    if (callback_ != nullptr) callback_->onDone();
}

void IStepperCmd::onExecutionFailed() {
    if (callback_ != nullptr) callback_->onFailed();
}

void IStepperCmd::onPrepared() {
    if (callback_ != nullptr) callback_->onPrepared();
}

bool IStepperCmd::isTriggerInWindow() { return trigger_ == nullptr || trigger_->isInWindow(); }

}  // namespace UHD
