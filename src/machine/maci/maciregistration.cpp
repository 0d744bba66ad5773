/*
 * Registers the creators of the machine controller's messages and commands in one call. The eight
 * message classes go as a type list to a shared helper, and the eleven command classes then
 * register themselves one by one. No state is kept here; the function only passes the classes on.
 */
#include "maci/maciregistration.h"

#include "maci/ccmdmacchangesystemmode.h"
#include "maci/ccmdmacchangetoprevioussystemmode.h"
#include "maci/ccmdmacchecknotsystemmode.h"
#include "maci/ccmdmacchecksubsystemregistered.h"
#include "maci/ccmdmacchecksystemmode.h"
#include "maci/ccmdmacchecksystemmodetovariable.h"
#include "maci/ccmdmacdelaymodechange.h"
#include "maci/ccmdmaclocksystemmode.h"
#include "maci/ccmdmacpreparemodechange.h"
#include "maci/ccmdmacunlockandchangetoprevioussystemmode.h"
#include "maci/ccmdmacwaitsystemdocalibrate.h"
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
    // The classes are template arguments, so each one's header must be included above. A new
    // message class is added to this list, not as a separate call.
    MSGI::registerMessageClasses<CMsgMACSystemDoCalibrate, CMsgMACUnlockAndChangeToPreviousSystemMode,
                                 CMsgMACChangeToPreviousSystemMode, CMsgMACRequestedSystemModeNotSet,
                                 CMsgMACLockSystemMode, CMsgMACPrepareModeChange, CMsgMACChangeSystemMode,
                                 CMsgMACSystemModeChanged>();
    // A command class missing from these calls gets no creator from this function, and the
    // compiler does not report it.
    CCmdMACCheckSystemMode::registerCreator();
    CCmdMACCheckNotSystemMode::registerCreator();
    CCmdMACCheckSystemModeToVariable::registerCreator();
    CCmdMACCheckSubSystemRegistered::registerCreator();
    CCmdMACChangeSystemMode::registerCreator();
    CCmdMACChangeToPreviousSystemMode::registerCreator();
    CCmdMACUnlockAndChangeToPreviousSystemMode::registerCreator();
    CCmdMACLockSystemMode::registerCreator();
    CCmdMACWaitSystemDoCalibrate::registerCreator();
    CCmdMACPrepareModeChange::registerCreator();
    CCmdMACDelayModeChange::registerCreator();
}

}  // namespace MACI
