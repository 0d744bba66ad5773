#include "ebyi/cmsgebymovehooptoposition.h"

namespace EBYI {

void CMsgEBYMoveHoopToPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionX", positionX_);
    MSGI::addAttribute(context, "PositionY", positionY_);
}

}  // namespace EBYI
