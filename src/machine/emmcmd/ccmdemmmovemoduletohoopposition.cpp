/*
 * Supplies the attributes and the start of a hoop move; it goes through executeHoopPositionCmd()
 * where the other reference moves call executeCmd(), and the position and time-out it works with
 * are members of the base class.
 */
#include "emmcmd/ccmdemmmovemoduletohoopposition.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

void CCmdEMMMoveModuleToHoopPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMMoveModuleToHoopPosition(); });
}

void CCmdEMMMoveModuleToHoopPosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);

    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

ECmdState CCmdEMMMoveModuleToHoopPosition::startMove(IMoveModuleToReferencePosition& move) {
    return move.executeHoopPositionCmd(positionX_, positionY_);
}

}  // namespace EMMCmd
