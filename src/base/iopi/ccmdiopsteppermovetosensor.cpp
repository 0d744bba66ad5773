/*
 * Runs a stepper motion that must have an end condition, and reports how far the stepper went past
 * the sensor's edge. prepare resolves the points, execute checks the inputs and starts the motion,
 * and onMotionCompleted stores the callback's step count and ends the command. Unlike a plain
 * refusal, each failure found in execute after the stepper lookup carries its own text naming the
 * stepper.
 */
#include "iopi/ccmdiopsteppermovetosensor.h"

#include "cmdi/icmdfactory.h"
#include "iopi/idigitalinput.h"
#include "iopi/istepper.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPStepperMoveToSensor::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPStepperMoveToSensor(); });
}

CCmdIOPStepperMoveToSensor::CCmdIOPStepperMoveToSensor() : CStepperMotionCmd("CStepperMotionToSensorCB") {}
CCmdIOPStepperMoveToSensor::~CCmdIOPStepperMoveToSensor() = default;

void CCmdIOPStepperMoveToSensor::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StepperName", stepperName_);
    SERI::addAttribute(context, "Steps", steps_);
    SERI::addAttribute(context, "EndCondition", endCondition_);
    SERI::addAttribute(context, "DigitalInput", digitalInput_);
    SERI::addAttribute(context, "RemainingStepsToSensor", remainingStepsToSensor_);
}

void CCmdIOPStepperMoveToSensor::prepare() {
    lookUpPoint(stepperName_, stepper_);
    if (!digitalInput_.empty()) lookUpPoint(digitalInput_, sensor_);
}

void CCmdIOPStepperMoveToSensor::execute() {
    makeCallback();
    const int32_t endCondition = endConditionOf(endCondition_);
    // Without an edge to wait for there would be no distance to report, so EC_NONE is refused
    // before the stepper is touched.
    if (endCondition == IStepper::EC_NONE) {
        failCommand(*this, "Invalid Endcondition for " + stepperName_);
        return;
    }
    if (!hasStepper(stepperName_)) return;
    // Resolved at each execution, so a variable's current value counts. The sign is passed on as
    // it is; there is no separate direction attribute.
    const int32_t steps = resolveNumericText(*this, steps_, "Steps");
    if (!stepper_->doPrepareMotion(steps, 0)) {
        failCommand(*this, "doPrepareMotion for Stepper " + stepperName_ + " failed");
        return;
    }
    if (!stepper_->doExecuteMotion(endCondition, sensor_, static_cast<IStepper::IStepperMotionDoneCB*>(callback()))) {
        failCommand(*this, "doExecuteMotion for Stepper " + stepperName_ + " failed");
        return;
    }
    waitFor(5000);
}

void CCmdIOPStepperMoveToSensor::onMotionCompleted(CStepperMotionCallback& callback) {
    // A completion that arrives after the command has ended must not overwrite the result
    // variable.
    if (!isRunning()) return;
    // Written before succeed, so the variable already holds the new value when the command reports
    // success.
    writeVariable(*this, remainingStepsToSensor_, callback.getStepsAfterEnd());
    succeed();
}

void CCmdIOPStepperMoveToSensor::onTimeout() { failOnTimeout(stepperName_); }

}  // namespace IOPI
