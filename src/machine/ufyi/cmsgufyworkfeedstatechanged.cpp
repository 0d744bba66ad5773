/*
 * Streams the axis state, its own two values before the inherited mapping, and looks up the last
 * known position in mm.
 */
#include "ufyi/cmsgufyworkfeedstatechanged.h"

#include "seri/attributes.h"

namespace UFYI {

void CMsgUFYWorkFeedStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "WorkFeedSteps", &workFeedSteps_);
    SERI::addComplexAttribute(context, "WorkFeedMm", &workFeedMm_);
    describeMapping(context);
}

// An empty result therefore does not tell which of the two cases applies.
std::optional<double> CMsgUFYWorkFeedStateChanged::getLastWorkFeedMm() {
    const MMU::CRcPtr<CMsgUFYWorkFeedStateChanged> last = getLastMessage();
    return last.isNull() ? std::nullopt : last->getWorkFeedMm();
}

}  // namespace UFYI
