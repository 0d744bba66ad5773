/*
 * Streams the traversing range and the maximum stroke; the range's two bounds travel as separate
 * attributes.
 */
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"

namespace NPXI {

void CMsgNPXSetMaxTraversingRangeMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "MaxTraversingRangeMmLowerBound", lower_);
    MSGI::addAttribute(context, "MaxTraversingRangeMmUpperBound", upper_);
    MSGI::addAttribute(context, "MaxStroke", maxStroke_);
}

}  // namespace NPXI
