/*
 * Ties the feed in mm to its attribute name for streaming.
 */
#include "ufyi/cmsgufysetworkfeedmm.h"

namespace UFYI {

void CMsgUFYSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FeedMm", feedMm_);
}

}  // namespace UFYI
