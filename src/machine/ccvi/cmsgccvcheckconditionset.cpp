#include "ccvi/cmsgccvcheckconditionset.h"

namespace CCVI {

void CMsgCCVCheckConditionSet::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ConditionName", conditionName_);
    MSGI::addOptionalAttribute(context, "Query", query_, false);
}

}  // namespace CCVI
