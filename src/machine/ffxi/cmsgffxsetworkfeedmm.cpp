#include "ffxi/cmsgffxsetworkfeedmm.h"

namespace FFXI {

void CMsgFFXSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FeedMm", feedMm_);
}

}  // namespace FFXI
