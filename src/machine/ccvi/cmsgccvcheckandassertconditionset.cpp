#include "ccvi/cmsgccvcheckandassertconditionset.h"

namespace CCVI {

void CMsgCCVCheckAndAssertConditionSet::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ConditionName", conditionName_);
    MSGI::addOptionalAttribute(context, "Query", query_, false);
}

}  // namespace CCVI
