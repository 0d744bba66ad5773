/*
 * Decides which axis states are kept as the last one and converts between steps and mm through it.
 */
#include "ffxi/cmsgffxworkfeedstatechanged.h"

#include "ffxi/ffxitrace.h"
#include "seri/attributes.h"

namespace FFXI {

void CMsgFFXWorkFeedStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "WorkFeedSteps", &workFeedSteps_);
    describeMapping(context);
}

MSGI::Admission CMsgFFXWorkFeedStateChanged::admit() {
    // A mapping with equal ends cannot convert, so it must not replace a usable last state.
    if (mapping_.isDegenerate()) {
        trace(TCSI::TL_ERROR,
              "CMsgFFXWorkFeedStateChanged: mapping with equal ends or not finite, not kept as last state");
        return MSGI::Admission::Offer;
    }
    return MSGI::Admission::Deliver;
}

std::optional<int32_t> CMsgFFXWorkFeedStateChanged::mmToSteps(double mm) {
    // The local pointer holds the message during the conversion, even if another thread delivers a
    // newer state meanwhile.
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = getLastMessage();
    if (last.isNull()) return std::nullopt;
    return last->mapping_.mmToSteps(mm);
}

std::optional<float> CMsgFFXWorkFeedStateChanged::stepsToMm(int32_t steps) {
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = getLastMessage();
    if (last.isNull()) return std::nullopt;
    return last->mapping_.stepsToMm(steps);
}

}  // namespace FFXI
