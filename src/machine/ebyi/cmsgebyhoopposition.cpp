/*
 * Describes the position as two separate integer attributes, X before Y.
 */
#include "ebyi/cmsgebyhoopposition.h"

namespace EBYI {

void CMsgEBYHoopPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionX", positionX_);
    MSGI::addAttribute(context, "PositionY", positionY_);
}

}  // namespace EBYI
