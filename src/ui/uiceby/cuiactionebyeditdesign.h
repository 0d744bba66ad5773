#pragma once
// Returns to editing: evUICEbyEditDesign on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyEditDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
