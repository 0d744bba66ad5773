#include "uicutil/cuiconditionsetteller.h"

namespace UICUtil {

// Asserted, the set's sensors report each violated item at once; withdrawn right after, they
// report nothing further.
void CUIConditionSetTeller::tell(const std::string& conditionSet) {
    CMsgCCVCheckAndAssertConditionSetSender::send(conditionSet, false);
    CMsgCCVIgnoreConditionSetSender::send(conditionSet);
}

}  // namespace UICUtil
