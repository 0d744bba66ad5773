#include "ccvi/cmsgccvconditionitemviolated.h"

#include "ccvi/ccvitrace.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitems.h"

namespace CCVI {

void CMsgCCVConditionItemViolated::describeAttributes(SERI::ISerContext& context) {
    addConditionItemAttribute(context, item_, itemName_);
}

int32_t CMsgCCVConditionItemViolated::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

MSGI::Admission CMsgCCVConditionItemViolated::admit() {
    const int32_t item = getConditionItem();
    if (item <= 0 || item >= kConditionItemCount) {
        trace(TCSI::TL_ERROR, "CMsgCCVConditionItemViolated: unknown condition item '" + itemName_ + "' refused");
        return MSGI::Admission::Refuse;
    }
    if (!CMsgCCVConditionItemStateChanged::takeReportAllowance(item)) return MSGI::Admission::Refuse;
    return MSGI::Admission::Deliver;
}

}  // namespace CCVI
