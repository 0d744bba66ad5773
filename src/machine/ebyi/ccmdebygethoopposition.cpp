/*
 * Answers one position query in a single pass through execute: the id picks a pair of hoop values,
 * the pair goes into the session variables whose names the caller gave, and the command then
 * succeeds or fails. It sends no message and waits for none.
 */
#include "ebyi/ccmdebygethoopposition.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/iebyhoop.h"
#include "seri/attributes.h"

namespace EBYI {

void CCmdEBYGetHoopPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEBYGetHoopPosition(); });
}

void CCmdEBYGetHoopPosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "CmdId", cmdId_);
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
}

void CCmdEBYGetHoopPosition::execute() {
    IEbyHoop* hoop = IEbyHoop::getInstance();
    if (hoop == nullptr) {
        fail();
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    bool ok = true;
    // Id 6 is handled ahead of the attachment test, so it is answered with no hoop attached as
    // well; the other ids need an attached hoop.
    if (cmdId_ == 6) {
        x = hoop->getDefinedPosition6X();
        y = hoop->getDefinedPosition6Y();
    } else if (!hoop->isHoopAttached()) {
        ok = false;
    } else {
        switch (cmdId_) {
            case 0: {
                x = hoop->getHoopCentreX2();
                // Only Y comes from the last status; while there is none, the hoop's own centre Y2
                // stands in.
                const MMU::CRcPtr<CMsgEBYHoopStatus> last = CMsgEBYHoopStatus::getLastMessage();
                y = last.isNull() ? hoop->getHoopCentreY2() : last->getPosInHoopY();
                break;
            }
            case 1:
                x = hoop->getBobbinChangeX();
                y = hoop->getBobbinChangeY();
                break;
            case 2:
                x = hoop->getHoopCentreX();
                y = hoop->getHoopCentreY();
                break;
            case 4:
                x = hoop->getStartPointX();
                y = hoop->getStartPointY();
                break;
            case 5:
                x = hoop->getStartPointOffsetX();
                y = hoop->getStartPointOffsetY();
                break;
            default:
                ok = false;
                break;
        }
    }
    // The variables are written before the command ends, on failure too: id 3 overwrites them with
    // 0. Only the early return without a hoop object leaves them as they were.
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    variables->setVariable(positionX_, x);
    variables->setVariable(positionY_, y);
    if (ok) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EBYI
