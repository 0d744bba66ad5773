/*
 * Ties the step position and the behaviour to their attribute names for streaming.
 */
#include "ufyi/cmsgufymovetopositionsteps.h"

namespace UFYI {

void CMsgUFYMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace UFYI
