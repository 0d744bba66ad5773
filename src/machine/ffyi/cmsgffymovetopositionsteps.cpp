#include "ffyi/cmsgffymovetopositionsteps.h"

namespace FFYI {

void CMsgFFYMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace FFYI
