/*
 * Supplies the attributes and the start of the plain move: only X and Y go to executeCmd(), with
 * no ramp set, and its state is returned unchanged to the caller of startMove().
 */
#include "emmcmd/ccmdemmmovemoduledriverunning.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMMoveModuleDriveRunning::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMMoveModuleDriveRunning(); });
}

void CCmdEMMMoveModuleDriveRunning::describeAttributes(SERI::ISerContext& context) {
    describeMoveAttributes(context);

    SERI::addAttribute(context, "Variable", variable_);
}

ECmdState CCmdEMMMoveModuleDriveRunning::startMove(IMoveModuleDriveRunning& move) {
    return move.executeCmd(positionX_, positionY_);
}

}  // namespace EMMCmd
