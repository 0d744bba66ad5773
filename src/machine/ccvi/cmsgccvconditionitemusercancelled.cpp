#include "ccvi/cmsgccvconditionitemusercancelled.h"

#include "ccvi/conditionitems.h"

namespace CCVI {

void CMsgCCVConditionItemUserCancelled::describeAttributes(SERI::ISerContext& context) {
    // Written with the name of the item number; read into the name.
    if (item_ != 0) itemName_ = CCVI::getConditionItemName(item_);
    MSGI::addAttribute(context, "ConditionItemName", itemName_);
}

int32_t CMsgCCVConditionItemUserCancelled::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

}  // namespace CCVI
