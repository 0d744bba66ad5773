#include "ffyi/cmsgffysetworkfeedmm.h"

#include "ffyi/cmsgffyworkfeedstatechanged.h"

namespace FFYI {

void CMsgFFYSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FeedMm", feedMm_);
}

std::string CMsgFFYSetWorkFeedMm::getRefusal() const {
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    return last.isNull() ? std::string() : last->getMapping().refusalOfMm("FeedMm " + std::to_string(feedMm_), feedMm_);
}

}  // namespace FFYI
