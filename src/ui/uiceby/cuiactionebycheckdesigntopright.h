#pragma once
// Moves the hoop to the outline's top right corner: evUICEbyCheckDesignTopRight on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyCheckDesignTopRight : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
