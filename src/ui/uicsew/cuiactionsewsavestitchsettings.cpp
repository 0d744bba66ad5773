/*
 * Posts a save request on the message bus; the message carries no settings. The reference taken in
 * create is given back in terminate, so the two calls have to pair.
 */
#include "uicsew/cuiactionsewsavestitchsettings.h"

#include "msbi/cmsgsewsavestitchsettings.h"
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

bool CUIActionSewSaveStitchSettings::create() {
    retain();
    return true;
}

void CUIActionSewSaveStitchSettings::terminate() { release(); }

bool CUIActionSewSaveStitchSettings::isStarted() {
    return CUIActionSewControl::busAvailable("CUIActionSewSaveStitchSettings");
}

void CUIActionSewSaveStitchSettings::performWithValue(float) {
    CUIActionSewControl::postOnBus([&] { return new MSBI::CMsgSewSaveStitchSettings(); });
}

}  // namespace UICSew
