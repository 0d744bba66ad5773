/*
 * Checks a stitch's feed by turning it into a centred stroke and testing both ends against the
 * axis's travel.
 */
#include "ffxi/cmsgffxsetworkfeedmm.h"

#include <cmath>
#include <optional>

namespace FFXI {

void CMsgFFXSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FeedMm", feedMm_);
}

std::string CMsgFFXSetWorkFeedMm::getRefusal() const {
    const std::string what = "FeedMm " + std::to_string(feedMm_);
    // Tested before the last state is fetched, so such a value is refused even when no state
    // exists.
    if (!std::isfinite(feedMm_)) return what + " is not a finite number";
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLastMessage();
    if (last.isNull()) return {};
    return refusalOf(last->getMapping(), what, feedMm_);
}

std::string CMsgFFXSetWorkFeedMm::refusalOf(const FFXMapping& mapping, const std::string& what, float feedMm) {
    const std::optional<int32_t> steps = mapping.mmToSteps(feedMm);
    if (!steps) return mapping.refusalOfMm(what, feedMm);
    const Stroke stroke = strokeOf(*steps);
    const std::string start = mapping.refusalOf(what, stroke.start);
    // Both ends count: with travel from -2 to 2, 5 steps start at -2 but end at 3.
    return start.empty() ? mapping.refusalOf(what, stroke.end) : start;
}

}  // namespace FFXI
