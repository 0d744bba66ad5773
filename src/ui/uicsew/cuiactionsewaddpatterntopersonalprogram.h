#pragma once
// Saves the current pattern into the personal program.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewAddPatternToPersonalProgram : public CUIActionSewControl {
public:
    explicit CUIActionSewAddPatternToPersonalProgram(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's addPatternToPersonalProgram; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
