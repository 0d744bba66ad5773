#include "ebyi/cmsgebymovetodefinedposition.h"

namespace EBYI {

void CMsgEBYMoveToDefinedPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionId", positionId_);
}

}  // namespace EBYI
