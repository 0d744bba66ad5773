#pragma once
// Removes the selected pattern from the combination.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewRemovePattern : public CUIActionSewControl {
public:
    explicit CUIActionSewRemovePattern(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's removePattern; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
