#pragma once
// Chooses a design by its number: evUICEbySelectDesignByNumber on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbySelectDesignByNumber : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
