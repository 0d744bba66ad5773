#include "ccvi/ccmdccvconditionitemisfulfilled.h"

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitems.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CCVI {

void CCmdCCVConditionItemIsFulfilled::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdCCVConditionItemIsFulfilled(); });
}

void CCmdCCVConditionItemIsFulfilled::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ConditionItemName", conditionItemName_);
}

void CCmdCCVConditionItemIsFulfilled::execute() {
    const int32_t item = getConditionItemNumber(conditionItemName_);
    if (item == 0) {
        logError("Invalid ConditionItemName!", TCSI::TL_ERROR);
        fail();
        return;
    }
    CMsgCCVConditionItemStateChanged::isItemFulfilled(item) ? succeed() : fail();
}

}  // namespace CCVI
