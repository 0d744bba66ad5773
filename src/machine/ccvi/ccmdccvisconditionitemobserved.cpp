#include "ccvi/ccmdccvisconditionitemobserved.h"

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitems.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CCVI {

void CCmdCCVIsConditionItemObserved::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdCCVIsConditionItemObserved(); });
}

void CCmdCCVIsConditionItemObserved::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ConditionItemName", conditionItemName_);
}

void CCmdCCVIsConditionItemObserved::execute() {
    const int32_t item = getConditionItemNumber(conditionItemName_);
    if (item == 0) {
        logError("Invalid ConditionItemName!", TCSI::TL_ERROR);
        fail();
        return;
    }
    CMsgCCVConditionItemStateChanged::isItemObserved(item) ? succeed() : fail();
}

}  // namespace CCVI
