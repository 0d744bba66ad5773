/*
 * Registers the creators of eight message classes, one call per class. Registration works on the
 * classes themselves, so no message object is needed.
 */
#include "maci/macimessages.h"

#include "maci/cmsgmacsystemdocalibrate.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacpreparemodechange.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacsystemmodechanged.h"

namespace MACI {

// The same eight classes are listed in registerCreators, so a change to one list leaves the two
// different unless the other follows.
void registerMessageCreators() {
    CMsgMACSystemDoCalibrate::registerCreator();
    CMsgMACUnlockAndChangeToPreviousSystemMode::registerCreator();
    CMsgMACChangeToPreviousSystemMode::registerCreator();
    CMsgMACRequestedSystemModeNotSet::registerCreator();
    CMsgMACLockSystemMode::registerCreator();
    CMsgMACPrepareModeChange::registerCreator();
    CMsgMACChangeSystemMode::registerCreator();
    CMsgMACSystemModeChanged::registerCreator();
}

}  // namespace MACI
