#include "ccvi/cmsgccvconditionsetresult.h"

namespace CCVI {

void CMsgCCVConditionSetResult::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ConditionName", conditionName_);
    MSGI::addAttribute(context, "Ok", ok_);
}

}  // namespace CCVI
