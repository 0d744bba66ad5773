#include "maci/maciregistration.h"

#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacpreparemodechange.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmacsystemdocalibrate.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"

namespace MACI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgMACSystemDoCalibrate, CMsgMACUnlockAndChangeToPreviousSystemMode,
                                 CMsgMACChangeToPreviousSystemMode, CMsgMACRequestedSystemModeNotSet,
                                 CMsgMACLockSystemMode, CMsgMACPrepareModeChange, CMsgMACChangeSystemMode,
                                 CMsgMACSystemModeChanged>();
}

}  // namespace MACI
