/*
 * Tests a start position against the attached hoop and reports in two ways, by the command result
 * and by a hoop type variable. prepare() creates the test object that execute() needs, and
 * onCancel() releases it. Without that object execute() fails before the variable is touched.
 */
#include "emmcmd/ccmdemmebystartpositionisinhooparea.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "emmcmd/imodulecmdcreator.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMEbyStartPositionIsInHoopArea::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMEbyStartPositionIsInHoopArea(); });
}

void CCmdEMMEbyStartPositionIsInHoopArea::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "HoopType", hoopType_);
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
    SERI::addAttribute(context, "StitchIndex", stitchIndex_);
}

void CCmdEMMEbyStartPositionIsInHoopArea::prepare() {
    test_.reset(IModuleCmdCreator::getInstance()->createEbyStartPositionIsInHoopArea());
}

void CCmdEMMEbyStartPositionIsInHoopArea::onCancel() { test_.reset(); }

void CCmdEMMEbyStartPositionIsInHoopArea::execute() {
    if (!test_) {
        fail();
        return;
    }
    // Type 1 stays in place when the position is inside or checkPosition() rejects it; only an
    // outside position that passes the check gets a looked-up type.
    int32_t type = 1;
    const bool inside = test_->isPositionInAttachedHoop(positionX_, positionY_);
    if (!inside && test_->checkPosition(positionX_, positionY_)) {
        type = test_->getHoopType(positionX_, positionY_, stitchIndex_);
    }
    // Written on both outcomes, so a failed test still delivers its type.
    getSession()->getVariableContext(true)->setVariable(hoopType_, type);
    if (inside) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmd
