#pragma once
// Saves the combination: evUICEbySaveDesign on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbySaveDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
