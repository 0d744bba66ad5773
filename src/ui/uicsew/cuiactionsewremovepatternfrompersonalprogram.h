#pragma once
// Removes the picked pattern from the personal program.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewRemovePatternFromPersonalProgram : public CUIActionSewControl {
public:
    explicit CUIActionSewRemovePatternFromPersonalProgram(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's removePatternFromPersonalProgram; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
