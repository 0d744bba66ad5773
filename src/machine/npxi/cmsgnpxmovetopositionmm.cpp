#include "npxi/cmsgnpxmovetopositionmm.h"

#include <cmath>
#include <optional>

#include "npxi/cmsgnpxstatechanged.h"

namespace NPXI {

void CMsgNPXMoveToPositionMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Mm", mm_);
    MSGI::addAttribute(context, "Behavior", behavior_);
    MSGI::addOptionalAttribute(context, "LastMm", lastMm_, kNull);
    MSGI::addOptionalAttribute(context, "NextMm", nextMm_, kNull);
}

// A value that is not finite is the handler's to ignore.
std::string CMsgNPXMoveToPositionMm::getRefusal() const {
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    if (last.isNull() || !std::isfinite(mm_)) return {};
    const std::optional<int32_t> steps = last->getMapping().mmToSteps(mm_);
    const std::string what = "Mm " + std::to_string(mm_);
    return steps ? last->getMapping().refusalOf(what, *steps) : what + " lies beyond the axis's travel";
}

}  // namespace NPXI
