#pragma once
// Moves the hoop to the outline's bottom right corner: evUICEbyCheckDesignBottomRight on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyCheckDesignBottomRight : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
