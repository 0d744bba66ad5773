#include "umsi/umsiregistration.h"

#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace UMSI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUMSDisableStart, CMsgUMSDriveState, CMsgUMSDisableStartResult,
                                 CMsgUMSPositionWindowReached>();
}

}  // namespace UMSI
