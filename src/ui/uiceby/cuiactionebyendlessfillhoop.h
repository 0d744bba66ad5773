#pragma once
// Fills the hoop with repeats, or embroiders a border: evUICEbyEndlessEbyFillHoop on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyEndlessFillHoop : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
