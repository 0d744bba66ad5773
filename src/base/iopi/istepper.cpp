/*
 * Supplies the defaults of a stepper that supports nothing: preparing and executing answer false,
 * a ramp strategy is ignored, and an end condition other than EC_NONE is fatal.
 */
#include "iopi/istepper.h"

#include "fatal/assertionfailed.h"

namespace IOPI {

bool IStepper::doExecuteMotion(int32_t, IDigitalInput*, IStepperMotionDoneCB*) { return false; }

bool IStepper::doExecuteMotion(IInterruptCB*) { return false; }

bool IStepper::doPrepareMotion(int32_t, int32_t) { return false; }

void IStepper::setRampStrategy(const MMU::CRcPtr<IStepperRampStrategy>&) {}

void IStepper::setEndCondition(int32_t endCondition, IDigitalInput*) { TQX_CHECK(endCondition == EC_NONE); }

}  // namespace IOPI
