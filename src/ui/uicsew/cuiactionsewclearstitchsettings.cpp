#include "uicsew/cuiactionsewclearstitchsettings.h"

#include "msbi/cmsgsewresetstitchsettings.h"
#include "uicsew/cuiactionsewcontrol.h"
#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

bool CUIActionSewClearStitchSettings::create() {
    retain();
    return true;
}

void CUIActionSewClearStitchSettings::terminate() { release(); }

bool CUIActionSewClearStitchSettings::isStarted() {
    return CUIActionSewControl::busAvailable("CUIActionSewClearStitchSettings");
}

void CUIActionSewClearStitchSettings::performWithValue(float) {
    const int32_t option = control_ != nullptr && control_->allPatternsSelected() ? 0 : 1;
    CUIActionSewControl::postOnBus([&] { return new MSBI::CMsgSewResetStitchSettings(kTempLayer, option); });
}

}  // namespace UICSew
