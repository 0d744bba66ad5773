#include "ccvi/cmsgccvignoreconditionset.h"

namespace CCVI {

void CMsgCCVIgnoreConditionSet::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ConditionName", conditionName_);
}

}  // namespace CCVI
