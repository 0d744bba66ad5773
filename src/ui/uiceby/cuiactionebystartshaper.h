#pragma once
// Starts the shaper: evUICEbyStartShaper on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyStartShaper : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
