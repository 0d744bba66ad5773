#include "ttai/ttairegistration.h"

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
}

}  // namespace TTAI
