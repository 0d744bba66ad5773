#include "ffyi/cmsgffysetworkfeedmm.h"

namespace FFYI {

void CMsgFFYSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FeedMm", feedMm_);
}

}  // namespace FFYI
