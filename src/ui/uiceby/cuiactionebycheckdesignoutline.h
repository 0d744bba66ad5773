#pragma once
// Checks the design outline with the hoop: evUICEbyCheckDesignOutline on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyCheckDesignOutline : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
