/*
 * Describes the progress values, indexes first and times second.
 */
#include "ebyi/cmsgebystitchingstatus.h"

namespace EBYI {

void CMsgEBYStitchingStatus::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "StitchIndex", stitchIndex_);
    MSGI::addAttribute(context, "LayerIndex", layerIndex_);
    // Both times are whole minutes, though the attribute names don't give the unit.
    MSGI::addAttribute(context, "LayerTime", layerTime_);
    MSGI::addAttribute(context, "TotalTime", totalTime_);
}

}  // namespace EBYI
