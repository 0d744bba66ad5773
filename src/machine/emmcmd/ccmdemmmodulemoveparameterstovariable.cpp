/*
 * Copies move data from the design into session variables. The four string members hold variable
 * names, not values; the values come from the first drive-speed item at the time execute() runs.
 * prepare() must have created parameters_, because the value for efRelease_ is obtained from that
 * object and not from the item directly.
 */
#include "emmcmd/ccmdemmmodulemoveparameterstovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ebyi/iebydesign.h"
#include "emmcmd/imodulecmdcreator.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMModuleMoveParametersToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMModuleMoveParametersToVariable(); });
}

void CCmdEMMModuleMoveParametersToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DriveSpeed", driveSpeed_);
    SERI::addAttribute(context, "EfRelease", efRelease_);
    SERI::addAttribute(context, "UseExtMoveCmd", useExtMoveCmd_);
    SERI::addAttribute(context, "RampSetId", rampSetId_);
}

void CCmdEMMModuleMoveParametersToVariable::prepare() {
    parameters_.reset(IModuleCmdCreator::getInstance()->createModuleMoveParameters());
}

void CCmdEMMModuleMoveParametersToVariable::onCancel() { parameters_.reset(); }

void CCmdEMMModuleMoveParametersToVariable::execute() {
    CMDI::CCmdSession::CVariableContext* variables =
        getSession() != nullptr ? getSession()->getVariableContext(true) : nullptr;
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    EBYI::IEbyDesign::IDriveSpeedItem* item = design != nullptr ? design->getFirstDriveSpeedItem() : nullptr;
    // All three sources are checked before the first write, so a failure here leaves no
    // half-filled set of variables.
    if (variables == nullptr || !parameters_ || item == nullptr) {
        fail();
        return;
    }
    variables->setVariable(efRelease_, parameters_->getEfRelease(item));
    variables->setVariable(driveSpeed_, item->getDriveSpeed());
    // The flag is stored as a number: true becomes 1, false becomes 0.
    variables->setVariable(useExtMoveCmd_, item->getUseExtMoveCmd() ? 1 : 0);
    variables->setVariable(rampSetId_, item->getRampSetId());
    succeed();
}

}  // namespace EMMCmd
