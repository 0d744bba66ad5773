#include "npxom2/npxom2registration.h"

#include "npxom2/csteppercmdtriggerthickness.h"

namespace NPXOM2 {

void registerCreators() { CStepperCmdTriggerThickness::registerCreator(); }

}  // namespace NPXOM2
