#pragma once
// Opens the stored combinations to load one.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewModeLoadNewCombination : public CUIActionSewControl {
public:
    explicit CUIActionSewModeLoadNewCombination(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's modeLoadNewCombination; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
