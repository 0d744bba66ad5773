#include "hsci/hsciregistration.h"

#include "hsci/ccmdhschookpositiontovariable.h"
#include "hsci/ccmdhschookpositiontovariablepermanently.h"
#include "hsci/ccmdhscstart.h"
#include "hsci/cmsghscgethookposition.h"
#include "hsci/cmsghschookposition.h"

namespace HSCI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgHSCGetHookPosition, CMsgHSCHookPosition>();
    CCmdHSCStart::registerCreator();
    CCmdHSCHookPositionToVariable::registerCreator();
    CCmdHSCHookPositionToVariablePermanently::registerCreator();
}

}  // namespace HSCI
