/*
 * Posts a reset request on the message bus without going through the sewing control. The reference
 * taken in create is the one terminate gives back, so the two calls have to pair.
 */
#include "uicsew/cuiactionsewresetstitchsettings.h"

#include "msbi/cmsgsewresetstitchsettings.h"
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

bool CUIActionSewResetStitchSettings::create() {
    retain();
    return true;
}

void CUIActionSewResetStitchSettings::terminate() { release(); }

bool CUIActionSewResetStitchSettings::isStarted() {
    return CUIActionSewControl::busAvailable("CUIActionSewResetStitchSettings");
}

void CUIActionSewResetStitchSettings::performWithValue(float) {
    CUIActionSewControl::postOnBus([&] { return new MSBI::CMsgSewResetStitchSettings(kUserLayer, 1); });
}

}  // namespace UICSew
