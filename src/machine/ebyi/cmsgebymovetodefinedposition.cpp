/*
 * Describes the position id and refuses negative ones with a text.
 */
#include "ebyi/cmsgebymovetodefinedposition.h"

namespace EBYI {

void CMsgEBYMoveToDefinedPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionId", positionId_);
}

std::string CMsgEBYMoveToDefinedPosition::getRefusal() const {
    // Empty means no refusal: 0 and 5 pass, while -1 yields "PositionId -1 names no defined
    // position of the hoop".
    if (positionId_ >= 0) return {};
    return "PositionId " + std::to_string(positionId_) + " names no defined position of the hoop";
}

}  // namespace EBYI
