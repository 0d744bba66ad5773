#pragma once
// Opens the stored combinations to overwrite one.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewModeOverwriteCombination : public CUIActionSewControl {
public:
    explicit CUIActionSewModeOverwriteCombination(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's modeOverwriteCombination; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
