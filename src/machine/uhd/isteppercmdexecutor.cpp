/*
 * Makes setting a ramp strategy fatal for executors without an override.
 */
#include "uhd/isteppercmdexecutor.h"

#include "fatal/assertionfailed.h"

namespace UHD {

void IStepperCmdExecutor::setRampStrategy(const IOPI::CStepperRampStrategyPtr&) { TQX_FATAL(); }

}  // namespace UHD
