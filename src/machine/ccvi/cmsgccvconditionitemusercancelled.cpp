#include "ccvi/cmsgccvconditionitemusercancelled.h"

#include "ccvi/conditionitems.h"

namespace CCVI {

void CMsgCCVConditionItemUserCancelled::describeAttributes(SERI::ISerContext& context) {
    addConditionItemAttribute(context, item_, itemName_);
}

int32_t CMsgCCVConditionItemUserCancelled::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

}  // namespace CCVI
