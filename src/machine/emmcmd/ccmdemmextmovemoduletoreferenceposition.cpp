/*
 * Supplies the attributes and the start of a reference move with a ramp set; position and time-out
 * are members of the base class, the ramp set id is its own.
 */
#include "emmcmd/ccmdemmextmovemoduletoreferenceposition.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

void CCmdEMMExtMoveModuleToReferencePosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMExtMoveModuleToReferencePosition(); });
}

void CCmdEMMExtMoveModuleToReferencePosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
    SERI::addAttribute(context, "RampSetId", rampSetId_);
    // The time-out alone is marked as optional; position and ramp set id are not.
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

ECmdState CCmdEMMExtMoveModuleToReferencePosition::startMove(IMoveModuleToReferencePosition& move) {
    return move.executeCmd(positionX_, positionY_, 0, rampSetId_, 1);
}

}  // namespace EMMCmd
