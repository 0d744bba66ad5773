/*
 * Describes the target position with its stitch index and asks the module manager for a refusal of
 * the position.
 */
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"

#include "ebyi/imodulecmdmgr.h"

namespace EBYI {

void CMsgEBYMoveHoopToPositionAndSetStitchIndex::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionX", positionX_);
    MSGI::addAttribute(context, "PositionY", positionY_);
    MSGI::addAttribute(context, "StitchIndex", stitchIndex_);
}

std::string CMsgEBYMoveHoopToPositionAndSetStitchIndex::getRefusal() const {
    IModuleCmdMgr* modules = IModuleCmdMgr::getInstance();
    // The stitch index takes no part in the check; without a manager the result is empty, which
    // means no refusal.
    return modules == nullptr ? std::string() : modules->getRefusalOfHoopPosition(positionX_, positionY_);
}

}  // namespace EBYI
