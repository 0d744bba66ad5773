/*
 * Streams the move request in millimetres and checks its position against the travel of the axis
 * as last announced.
 */
#include "npxi/cmsgnpxmovetopositionmm.h"

#include <cmath>

#include "npxi/cmsgnpxstatechanged.h"

namespace NPXI {

void CMsgNPXMoveToPositionMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Mm", mm_);
    MSGI::addAttribute(context, "Behavior", behavior_);
    MSGI::addOptionalAttribute(context, "LastMm", lastMm_, kNull);
    MSGI::addOptionalAttribute(context, "NextMm", nextMm_, kNull);
}

std::string CMsgNPXMoveToPositionMm::getRefusal() const {
    const std::string what = "Mm " + std::to_string(mm_);
    // Tested before the state is fetched, so NaN or infinity is refused even when no state has
    // been kept yet.
    if (!std::isfinite(mm_)) return what + " is not a finite number";
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    return last.isNull() ? std::string() : last->getMapping().refusalOfMm(what, mm_);
}

}  // namespace NPXI
