/*
 * Describes the step move request and checks its target against the axis's travel.
 */
#include "ffyi/cmsgffymovetopositionsteps.h"

#include "ffyi/cmsgffyworkfeedstatechanged.h"

namespace FFYI {

void CMsgFFYMoveToPositionSteps::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
    MSGI::addAttribute(context, "Behavior", behavior_);
}

// An empty result means not refused. Until a state has been kept the travel is unknown, so any
// position passes; afterwards the mapping of the last state decides.
std::string CMsgFFYMoveToPositionSteps::getRefusal() const {
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    return last.isNull()
               ? std::string()
               : last->getMapping().refusalOf("PositionSteps " + std::to_string(positionSteps_), positionSteps_);
}

}  // namespace FFYI
