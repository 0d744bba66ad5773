#pragma once
// Opens the stored combinations to empty one.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewModeDeleteCombination : public CUIActionSewControl {
public:
    explicit CUIActionSewModeDeleteCombination(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's modeDeleteCombination; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
