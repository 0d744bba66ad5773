/*
 * Registers the creators of four messages: drive state, disable start with its result, and window
 * reached. Each class supplies its own registerCreator.
 */
#include "umsi/umsimessages.h"

#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace UMSI {

void registerMessageCreators() {
    CMsgUMSDriveState::registerCreator();
    CMsgUMSDisableStart::registerCreator();
    CMsgUMSDisableStartResult::registerCreator();
    CMsgUMSPositionWindowReached::registerCreator();
}

}  // namespace UMSI
