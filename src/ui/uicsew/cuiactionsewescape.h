#pragma once
// Leaves the sewing control's current step.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewEscape : public CUIActionSewControl {
public:
    explicit CUIActionSewEscape(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's escape; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
