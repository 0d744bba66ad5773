#include "ccvi/cmsgccvconditionitemuserconfirmed.h"

#include "ccvi/conditionitems.h"

namespace CCVI {

void CMsgCCVConditionItemUserConfirmed::describeAttributes(SERI::ISerContext& context) {
    addConditionItemAttribute(context, item_, itemName_);
}

int32_t CMsgCCVConditionItemUserConfirmed::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

}  // namespace CCVI
