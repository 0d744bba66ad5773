#include "uiceby/cuiactionebygotouserstitch.h"

#include "maci/cmsgmaclocksystemmode.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uiceby/cuicebycontrol.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICEby {

void CUIActionEbyGoToUserStitch::performWithValue(float) {
    MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
    // The operator counts stitches from 1.
    const int64_t current = int64_t{control()->getCurrentStitchIndex()} + 1;
    int64_t target = current;
    CMsgEBYRunningIsAllowedSender::send(false);
    MMU::CRcPtr<PARI::CParameter> number(
        new PARI::CParameter(CUICEbyControl::kLongValueProperty, new PARI::CVariant(static_cast<int32_t>(current))));
    if (UICUtil::IUIWinMsgBox::requestBox(kNumberBox, "#", number) == 0) {
        const PARI::CVariant* entered = number->getValue(PARI::CParameter::TEMP, false);
        if (entered != nullptr && entered->isNumeric()) target = entered->asLong();
    }
    if (target != current) {
        int64_t count = target - current;
        if (count > INT32_MAX) count = INT32_MAX;
        if (count < INT32_MIN) count = INT32_MIN;
        control()->skipStitches(static_cast<int32_t>(count));
    }
    CMsgEBYRunningIsAllowedSender::send(true);
}

}  // namespace UICEby
