/*
 * Runs one stepper motion as an asynchronous command. prepare resolves the stepper and, if named,
 * the sensor; execute prepares and starts the motion with the command's callback and leaves the
 * command running. onMotionCompleted or onTimeout then ends it, and both return at once when it is
 * no longer running, so the later of the two changes nothing.
 */
#include "iopi/ccmdiopsteppermove.h"

#include "cmdi/icmdfactory.h"
#include "iopi/idigitalinput.h"
#include "iopi/istepper.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPStepperMove::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPStepperMove(); });
}

CCmdIOPStepperMove::CCmdIOPStepperMove() : CStepperMotionCmd("CStepperMove") {}
CCmdIOPStepperMove::~CCmdIOPStepperMove() = default;

void CCmdIOPStepperMove::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "QuaterSteps", quaterSteps_);
    SERI::addAttribute(context, "MotionMode", motionMode_);
    SERI::addAttribute(context, "Forward", forward_);
    SERI::addAttribute(context, "EndCondition", endCondition_);
    SERI::addAttribute(context, "DigitalInput", digitalInput_);
}

void CCmdIOPStepperMove::prepare() {
    lookUpPoint(name_, stepper_);
    if (!digitalInput_.empty()) lookUpPoint(digitalInput_, sensor_, false);
}

void CCmdIOPStepperMove::execute() {
    const int32_t endCondition = endConditionOf(endCondition_);
    makeCallback();
    if (!hasStepper(name_)) return;
    // Backward motion is a negative count: 200 becomes -200. INT32_MIN has no positive counterpart
    // in int32_t and negating it would overflow, so INT32_MAX is used.
    const int32_t steps = forward_ ? quaterSteps_ : (quaterSteps_ == INT32_MIN ? INT32_MAX : -quaterSteps_);
    // The short-circuit keeps doExecuteMotion from being called after a refused preparation.
    if (!stepper_->doPrepareMotion(steps, 0) ||
        !stepper_->doExecuteMotion(endCondition, sensor_, static_cast<IStepper::IStepperMotionDoneCB*>(callback()))) {
        fail();
        return;
    }
    waitFor(5000);
}

void CCmdIOPStepperMove::onMotionCompleted(CStepperMotionCallback&) {
    if (!isRunning()) return;
    // Takes the sensor and its edge off the stepper, so this motion's end condition does not stay
    // set after the command.
    stepper_->setEndCondition(IStepper::EC_NONE, nullptr);
    succeed();
}

void CCmdIOPStepperMove::onTimeout() {
    if (!isRunning()) return;
    if (stepper_ != nullptr) stepper_->setEndCondition(IStepper::EC_NONE, nullptr);
    failOnTimeout(name_);
}

}  // namespace IOPI
