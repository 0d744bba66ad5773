#pragma once
// Asks the operator for a stitch number and skips there; embroidery may not
// run and the system mode is locked while the number entry is open.
#include "ebyi/cmsgebyrunningisallowed.h"
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyGoToUserStitch : public CUIActionEbyControl,
                                   public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender {
public:
    static constexpr int32_t kNumberBox = 6;

    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
