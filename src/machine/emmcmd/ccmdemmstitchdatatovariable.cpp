/*
 * Copies position, length, index and stop reason of the design's first drive-speed item into
 * session variables. The string members are the names of the target variables, so the attributes
 * choose where the values go, not what they are. The command completes within execute().
 */
#include "emmcmd/ccmdemmstitchdatatovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ebyi/iebydesign.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMStitchDataToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMStitchDataToVariable(); });
}

void CCmdEMMStitchDataToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
    SERI::addAttribute(context, "StitchLength", stitchLength_);
    SERI::addAttribute(context, "StitchIndex", stitchIndex_);
    SERI::addAttribute(context, "StopReason", stopReason_);
}

void CCmdEMMStitchDataToVariable::execute() {
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (design == nullptr) {
        fail();
        return;
    }
    EBYI::IEbyDesign::IDriveSpeedItem* item = design->getFirstDriveSpeedItem();
    CMDI::CCmdSession::CVariableContext* variables =
        getSession() != nullptr ? getSession()->getVariableContext(true) : nullptr;
    // Item and variable context are both checked before the first write, so a failure here sets
    // none of the five variables.
    if (item == nullptr || variables == nullptr) {
        fail();
        return;
    }
    variables->setVariable(positionX_, item->getPositionX());
    variables->setVariable(positionY_, item->getPositionY());
    variables->setVariable(stitchLength_, item->getStitchLength());
    // The cast fixes the type handed to setVariable() as 32-bit unsigned, whatever type the item
    // returns.
    variables->setVariable(stitchIndex_, static_cast<uint32_t>(item->getStitchIndex()));
    variables->setVariable(stopReason_, item->getStopReason());
    succeed();
}

}  // namespace EMMCmd
