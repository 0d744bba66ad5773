#include "iopi/ccmdiopstepperexecutemotion.h"

#include "cmdi/icmdfactory.h"
#include "iopi/istepper.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPStepperExecuteMotion::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPStepperExecuteMotion(); });
}

CCmdIOPStepperExecuteMotion::CCmdIOPStepperExecuteMotion() : CStepperMotionCmd("CStepperMotionCB") {}
CCmdIOPStepperExecuteMotion::~CCmdIOPStepperExecuteMotion() = default;

void CCmdIOPStepperExecuteMotion::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StepperName", stepperName_);
    SERI::addAttribute(context, "Steps", steps_);
    SERI::addAttribute(context, "MaxTimeUs", maxTimeUs_);
}

void CCmdIOPStepperExecuteMotion::prepare() { lookUpPoint(stepperName_, stepper_); }

void CCmdIOPStepperExecuteMotion::execute() {
    makeCallback();
    if (!hasStepper(stepperName_)) return;
    const int32_t steps = resolveNumericText(*this, steps_, "Steps");
    const int32_t maxTimeUs = resolveNumericText(*this, maxTimeUs_, "MaxTimeUs");
    if (!stepper_->doPrepareMotion(steps, maxTimeUs)) {
        failCommand(*this, "doPrepareMotion for Stepper " + stepperName_ + " failed");
        return;
    }
    if (!stepper_->doExecuteMotion(static_cast<IInterruptCB*>(callback()))) {
        failCommand(*this, "doExecuteMotion for Stepper " + stepperName_ + " failed");
        return;
    }
    waitFor(5000);
}

void CCmdIOPStepperExecuteMotion::onMotionCompleted(CStepperMotionCallback&) {
    if (isRunning()) succeed();
}

void CCmdIOPStepperExecuteMotion::onTimeout() { failOnTimeout(stepperName_); }

}  // namespace IOPI
