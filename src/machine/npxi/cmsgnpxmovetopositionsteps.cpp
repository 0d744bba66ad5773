#include "npxi/cmsgnpxmovetopositionsteps.h"

namespace NPXI {

void CMsgNPXMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace NPXI
