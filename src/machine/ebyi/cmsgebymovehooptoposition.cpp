/*
 * Describes the target position and has the module manager judge whether it can be reached.
 */
#include "ebyi/cmsgebymovehooptoposition.h"

#include "ebyi/imodulecmdmgr.h"

namespace EBYI {

void CMsgEBYMoveHoopToPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionX", positionX_);
    MSGI::addAttribute(context, "PositionY", positionY_);
}

std::string CMsgEBYMoveHoopToPosition::getRefusal() const {
    IModuleCmdMgr* modules = IModuleCmdMgr::getInstance();
    // Without a manager the text is empty, which means no refusal, so the position goes unjudged
    // here.
    return modules == nullptr ? std::string() : modules->getRefusalOfHoopPosition(positionX_, positionY_);
}

}  // namespace EBYI
