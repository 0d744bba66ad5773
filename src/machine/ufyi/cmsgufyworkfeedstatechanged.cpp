#include "ufyi/cmsgufyworkfeedstatechanged.h"

#include "seri/attributes.h"

namespace UFYI {

void CMsgUFYWorkFeedStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "WorkFeedSteps", &workFeedSteps_);
    SERI::addComplexAttribute(context, "WorkFeedMm", &workFeedMm_);
    MSGI::addAttribute(context, "WorkFeedMinSteps", mapping_.minSteps);
    MSGI::addAttribute(context, "WorkFeedMaxSteps", mapping_.maxSteps);
    MSGI::addAttribute(context, "WorkFeedMinMm", mapping_.minMm);
    MSGI::addAttribute(context, "WorkFeedMaxMm", mapping_.maxMm);
    MSGI::addAttribute(context, "WorkFeedMappingStepOrg", mapping_.stepOrg);
    MSGI::addAttribute(context, "WorkFeedMappingMmOrg", mapping_.mmOrg);
}

std::optional<double> CMsgUFYWorkFeedStateChanged::getLastWorkFeedMm() {
    const MMU::CRcPtr<CMsgUFYWorkFeedStateChanged> last = getLastMessage();
    return last.isNull() ? std::nullopt : last->getWorkFeedMm();
}

}  // namespace UFYI
