#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"

namespace EBYI {

void CMsgEBYMoveHoopToPositionAndSetStitchIndex::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionX", positionX_);
    MSGI::addAttribute(context, "PositionY", positionY_);
    MSGI::addAttribute(context, "StitchIndex", stitchIndex_);
}

}  // namespace EBYI
