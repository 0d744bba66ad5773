/*
 * Describes the axis state and decides which states may be kept as the last one. Commands and
 * refusal checks of this package read that kept state, so a bad one would reach them all.
 */
#include "ffyi/cmsgffyworkfeedstatechanged.h"

#include <cmath>

#include "ffyi/ffyitrace.h"
#include "seri/attributes.h"

namespace FFYI {

void CMsgFFYWorkFeedStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "WorkFeedSteps", &workFeedSteps_);
    SERI::addComplexAttribute(context, "WorkFeedMm", &workFeedMm_);
    describeMapping(context);
}

MSGI::Admission CMsgFFYWorkFeedStateChanged::admit() {
    const std::optional<double> mm = workFeedMm_.get();
    // A missing mm value is allowed and passes; only a present one must be finite. A mapping with
    // equal ends gives no usable ratio between steps and mm.
    if (mapping_.isDegenerate() || (mm && !std::isfinite(*mm))) {
        trace(TCSI::TL_ERROR,
              "CMsgFFYWorkFeedStateChanged: mapping with equal ends or values not finite, not kept as last state");
        return MSGI::Admission::Offer;
    }
    return MSGI::Admission::Deliver;
}

std::optional<double> CMsgFFYWorkFeedStateChanged::getCurrentWorkFeedMm() {
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = getLastMessage();
    return last.isNull() ? std::nullopt : last->getWorkFeedMm();
}

}  // namespace FFYI
