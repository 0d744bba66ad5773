#include "ccvi/ccvimessages.h"

#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvconditionsetusercancelled.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvlimit.h"

namespace CCVI {

void registerMessageCreators() {
    CMsgCCVCheckConditionSet::registerCreator();
    CMsgCCVCheckAndAssertConditionSet::registerCreator();
    CMsgCCVIgnoreConditionSet::registerCreator();
    CMsgCCVConditionSetResult::registerCreator();
    CMsgCCVConditionSetUserCancelled::registerCreator();
    CMsgCCVConditionItemStateChanged::registerCreator();
    CMsgCCVConditionItemViolated::registerCreator();
    CMsgCCVConditionItemUserConfirmed::registerCreator();
    CMsgCCVConditionItemUserCancelled::registerCreator();
    CMsgCCVLimit::registerCreator();
}

}  // namespace CCVI
