#pragma once
// Moves the hoop to the outline's bottom left corner: evUICEbyCheckDesignBottomLeft on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyCheckDesignBottomLeft : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
