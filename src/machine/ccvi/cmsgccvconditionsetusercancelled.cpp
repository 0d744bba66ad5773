#include "ccvi/cmsgccvconditionsetusercancelled.h"

namespace CCVI {

void CMsgCCVConditionSetUserCancelled::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ConditionName", conditionName_);
}

}  // namespace CCVI
