#include "uhd/csteppercmdexecutormove.h"

#include "fatal/assertionfailed.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istepper.h"
#include "uhd/ciopdiagnosticstepper.h"
#include "uhd/isteppercmd.h"
#include "uhd/uhdtrace.h"

namespace UHD {

CStepperCmdExecutorMove::CStepperCmdExecutorMove(const std::string& stepperName, bool withDiagnostics)
    : name_(stepperName) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    stepper_ = IOPI::IStepper::fromIOPoint(points->getIOPoint(stepperName.c_str()));
    if (stepper_ != nullptr) {
        stepper_->initialize();
        stepper_->start();
    }
    if (withDiagnostics) recorder_ = std::make_unique<CIOPDiagnosticStepper>(stepperName);
    TQX_CHECK(stepper_ != nullptr);
}

CStepperCmdExecutorMove::~CStepperCmdExecutorMove() = default;

void CStepperCmdExecutorMove::prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) {
    TQX_CHECK(command != nullptr && callback != nullptr);
    const IOPI::CStepperRampStrategyPtr strategy = command->getRampStrategy();
    stepper_->setRampStrategy(strategy);
    const int32_t steps = command->getStepsToGo();
    const int32_t timeUs = command->getTriggerWindowTimeUs() - 8000;
    TQX_CHECK(stepper_->doPrepareMotion(steps, timeUs));
    if (recorder_) {
        recorder_->setRampStrategy(strategy);
        recorder_->recordMotion(steps, timeUs);
    }
    callback->onPrepared();
}

void CStepperCmdExecutorMove::execute(IStepperCmd*, IStepperCmdExecutorCB* callback) {
    TQX_CHECK(callback != nullptr);
    callback_ = callback;
    if (stepper_->doExecuteMotion(this)) return;
    trace(TCSI::TL_ERROR, "DoExecuteMotion failed!!!!");
    // Without the report the runner would wait for the motion for good.
    callback_ = nullptr;
    callback->onExecutionFailed();
}

void CStepperCmdExecutorMove::setRampStrategy(const IOPI::CStepperRampStrategyPtr& strategy) {
    stepper_->setRampStrategy(strategy);
    if (recorder_) recorder_->setRampStrategy(strategy);
}

void CStepperCmdExecutorMove::onInterrupt() {
    IStepperCmdExecutorCB* callback = callback_;
    callback_ = nullptr;
    if (callback != nullptr) callback->onExecuted();
}

}  // namespace UHD
