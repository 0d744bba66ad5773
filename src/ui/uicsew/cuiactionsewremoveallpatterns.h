#pragma once
// Removes every pattern of the combination, once confirmed.
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

class CUIActionSewRemoveAllPatterns : public CUIActionSewControl {
public:
    explicit CUIActionSewRemoveAllPatterns(CUICSewControl* control) : CUIActionSewControl(control) {}
    // The control's removeAllPatterns; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
