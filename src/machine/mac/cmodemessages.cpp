#include "mac/cmodemessages.h"

#include "mac/cpreviousmodestack.h"
#include "maci/csystemmodecache.h"
#include "mac/mactrace.h"
#include "symi/erunmodes.h"
#include "tcsi/ctracesource.h"

namespace MAC {

CModeMessages::CModeMessages() = default;
CModeMessages::~CModeMessages() = default;

void CModeMessages::sendSystemModeChanged(const CSystemMode& mode) {
    MACI::CSystemModeCache::set(mode.runMode, mode.subMode);
    traceMac(TCSI::TL_INFO, "System mode " + SYMI::getSystemModeName(mode.runMode, mode.subMode));
}

void CModeMessages::sendRequestedSystemModeNotSet(const CSystemMode& mode) {
    traceMac(TCSI::TL_INFO,
             "Requested system mode not set: " + SYMI::getSystemModeName(mode.runMode, mode.subMode));
}

bool CModeMessages::sendDisableStart(bool) {
    // The main drive is not part of this build: nobody receives the request.
    return false;
}

}  // namespace MAC
