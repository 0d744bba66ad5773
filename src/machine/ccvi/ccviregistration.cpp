#include "ccvi/ccviregistration.h"

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvconditionsetusercancelled.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "ccvi/cmsgccvlimit.h"

namespace CCVI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgCCVCheckAndAssertConditionSet, CMsgCCVConditionSetResult, CMsgCCVCheckConditionSet,
                                 CMsgCCVConditionItemViolated, CMsgCCVIgnoreConditionSet,
                                 CMsgCCVConditionItemUserConfirmed, CMsgCCVConditionItemUserCancelled,
                                 CMsgCCVConditionSetUserCancelled, CMsgCCVLimit, CMsgCCVConditionItemStateChanged>();
}

}  // namespace CCVI
