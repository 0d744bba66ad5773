#include "ffxi/cmsgffxmovetopositionsteps.h"

namespace FFXI {

void CMsgFFXMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace FFXI
