/*
 * Describes the work feed message and decides whether its position is refused.
 */
#include "ffyi/cmsgffysetworkfeedmm.h"

#include <cmath>

#include "ffyi/cmsgffyworkfeedstatechanged.h"

namespace FFYI {

void CMsgFFYSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FeedMm", feedMm_);
}

std::string CMsgFFYSetWorkFeedMm::getRefusal() const {
    const std::string what = "FeedMm " + std::to_string(feedMm_);
    // Tested before the last state is fetched, so NaN or infinity is refused even while the axis's
    // travel is still unknown.
    if (!std::isfinite(feedMm_)) return what + " is not a finite number";
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    return last.isNull() ? std::string() : last->getMapping().refusalOfMm(what, feedMm_);
}

}  // namespace FFYI
