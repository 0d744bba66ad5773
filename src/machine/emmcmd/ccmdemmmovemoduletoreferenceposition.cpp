/*
 * Supplies the attributes and the start of a reference move, with isHoopMove_ deciding how the
 * coordinates are to be read.
 */
#include "emmcmd/ccmdemmmovemoduletoreferenceposition.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

void CCmdEMMMoveModuleToReferencePosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMMoveModuleToReferencePosition(); });
}

void CCmdEMMMoveModuleToReferencePosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
    SERI::addAttribute(context, "IsHoopMove", isHoopMove_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

ECmdState CCmdEMMMoveModuleToReferencePosition::startMove(IMoveModuleToReferencePosition& move) {
    // The three-argument executeCmd() takes the flag; the extended reference move calls the
    // five-argument one with its ramp set.
    return move.executeCmd(positionX_, positionY_, isHoopMove_);
}

// This command rates invalid coordinates as a warning.
int32_t CCmdEMMMoveModuleToReferencePosition::invalidCoordinatesLevel() const { return TCSI::TL_WARNING; }

}  // namespace EMMCmd
