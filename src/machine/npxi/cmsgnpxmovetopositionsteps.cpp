/*
 * Streams the move request in steps and refuses a target outside the last announced range.
 */
#include "npxi/cmsgnpxmovetopositionsteps.h"

#include "npxi/cmsgnpxstatechanged.h"

namespace NPXI {

void CMsgNPXMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

std::string CMsgNPXMoveToPositionSteps::getRefusal() const {
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    // Without a kept state there is no range to compare with, so the empty string lets the request
    // pass.
    return last.isNull()
               ? std::string()
               : last->getMapping().refusalOf("PositionSteps " + std::to_string(positionSteps_), positionSteps_);
}

}  // namespace NPXI
