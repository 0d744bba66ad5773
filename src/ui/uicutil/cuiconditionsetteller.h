#pragma once
// Tells the person at the screen why the machine refused a request: the condition checks report
// the unfulfilled items of the set that stands in its way once, which opens the
// violated-conditions window with them; the set is not kept asserted, so the window comes only
// when a request is refused.
#include <string>

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvignoreconditionset.h"

namespace UICUtil {

class CUIConditionSetTeller : public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender,
                              public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender {
public:
    void tell(const std::string& conditionSet);
};

}  // namespace UICUtil
