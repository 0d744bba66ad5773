#include "ttai/ttairegistration.h"

#include "ttai/ccmdttasetthreadtension.h"
#include "ttai/ccmdttastepperpopposition.h"
#include "ttai/ccmdttastepperpushposition.h"
#include "ttai/ccmdttasteppermovetoposition.h"
#include "ttai/ccmdttasteppermovetovariable.h"
#include "ttai/cmsgttaresetnotension.h"
#include "ttai/cmsgttasetnotension.h"
#include "ttai/cmsgttasettension.h"
#include "ttai/cmsgttasteppercalibrate.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cmsgttasteppermovetoregulatorposition.h"
#include "ttai/cmsgttasteppermovetotension.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "ttai/cmsgttastepperstrategy.h"

namespace TTAI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgTTAStepperStrategy, CMsgTTAStepperMoveToTension,
                                 CMsgTTAStepperMoveToRegulatorPosition, CMsgTTAStepperMoveToPosition,
                                 CMsgTTAStepperCalibrate, CMsgTTASetNoTension, CMsgTTASetTension, CMsgTTAResetNoTension,
                                 CMsgTTAStepperStateChanged>();
    CCmdTTAStepperMoveToPosition::registerCreator();
    CCmdTTAStepperMoveToVariable::registerCreator();
    CCmdTTASetThreadTension::registerCreator();
    CCmdTTAStepperPushPosition::registerCreator();
    CCmdTTAStepperPopPosition::registerCreator();
}

}  // namespace TTAI
