/*
 * Turns the stored configuration into the timing of one axis move: the lead time comes from four
 * cubic coefficients, the move time from ramp steps, top frequency and ramp times. Both
 * calculations are static functions of CEfSignalUtility, so the utility argument is left unnamed
 * and unused.
 */
#include "emmcmd/idrivespeedstrategy.h"

#include "emmcmd/cefsignalutility.h"
#include "seri/attributes.h"

namespace EMMCmd {

void IDriveSpeedStrategy::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "CEmmDriveSpeedConfig", &config_);
}

double IDriveSpeedStrategy::getLeadTimeMs(double x, CEfSignalUtility&) {
    return CEfSignalUtility::getLeadTime(x, config_.interpolValx3, config_.interpolValx2, config_.interpolValx,
                                         config_.interpolValc);
}

// The reserve time is passed on as part of one sum with the two ramp times.
int32_t IDriveSpeedStrategy::getMoveTimeMs(double distance, CEfSignalUtility&) {
    return CEfSignalUtility::getMoveTimeMs(
        distance, config_.accelerationRampSteps, config_.decelerationRampSteps, config_.maxMoveFrequence,
        config_.accelerationRampTime + config_.decelerationRampTime + config_.reserveTime);
}

}  // namespace EMMCmd
