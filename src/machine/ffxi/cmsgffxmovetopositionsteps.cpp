/*
 * Names the move request's attributes and checks its target against the travel in the axis's last
 * kept state.
 */
#include "ffxi/cmsgffxmovetopositionsteps.h"

#include "ffxi/cmsgffxworkfeedstatechanged.h"

namespace FFXI {

void CMsgFFXMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

std::string CMsgFFXMoveToPositionSteps::getRefusal() const {
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLastMessage();
    // Without a kept state the travel is unknown, so the empty text lets the request pass.
    return last.isNull()
               ? std::string()
               : last->getMapping().refusalOf("PositionSteps " + std::to_string(positionSteps_), positionSteps_);
}

}  // namespace FFXI
