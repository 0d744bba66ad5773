#include "npxi/cmsgnpxmovetopositionmm.h"

namespace NPXI {

void CMsgNPXMoveToPositionMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Mm", mm_);
    MSGI::addAttribute(context, "Behavior", behavior_);
    MSGI::addOptionalAttribute(context, "LastMm", lastMm_, kNull);
    MSGI::addOptionalAttribute(context, "NextMm", nextMm_, kNull);
}

}  // namespace NPXI
