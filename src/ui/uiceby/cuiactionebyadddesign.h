#pragma once
// Adds a design to the combination: evUICEbyAddDesign on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyAddDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
