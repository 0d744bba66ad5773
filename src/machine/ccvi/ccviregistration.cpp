#include "ccvi/ccviregistration.h"

#include "ccvi/ccmdccvcheckandassertconditionset.h"
#include "ccvi/ccmdccvcheckconditionset.h"
#include "ccvi/ccmdccvconditionitemisfulfilled.h"
#include "ccvi/ccmdccvisconditionitemobserved.h"
#include "ccvi/ccmdccvlimit.h"
#include "ccvi/ccmdccvlimittovariable.h"
#include "ccvi/ccmdccvlimitvariable.h"
#include "ccvi/ccmdccvwaitonuserconfirmation.h"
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
    CCmdCCVCheckConditionSet::registerCreator();
    CCmdCCVCheckAndAssertConditionSet::registerCreator();
    CCmdCCVWaitOnUserConfirmation::registerCreator();
    CCmdCCVConditionItemIsFulfilled::registerCreator();
    CCmdCCVIsConditionItemObserved::registerCreator();
    CCmdCCVLimit::registerCreator();
    CCmdCCVLimitVariable::registerCreator();
    CCmdCCVLimitToVariable::registerCreator();
}

}  // namespace CCVI
