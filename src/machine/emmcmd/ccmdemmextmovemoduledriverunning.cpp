/*
 * Supplies the attributes and the start of a move that carries a ramp set, while the position and
 * the variable name are base class members. startMove() hands the state from executeCmd() back to
 * its caller unchanged.
 */
#include "emmcmd/ccmdemmextmovemoduledriverunning.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMExtMoveModuleDriveRunning::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMExtMoveModuleDriveRunning(); });
}

void CCmdEMMExtMoveModuleDriveRunning::describeAttributes(SERI::ISerContext& context) {
    describeMoveAttributes(context);
    SERI::addAttribute(context, "RampSetId", rampSetId_);
    SERI::addAttribute(context, "Variable", variable_);
}

ECmdState CCmdEMMExtMoveModuleDriveRunning::startMove(IMoveModuleDriveRunning& move) {
    return move.executeCmd(positionX_, positionY_, 0, rampSetId_, 1);
}

}  // namespace EMMCmd
