#pragma once
// Moves the hoop to the threading position: evUICEbyMoveHoopToThreadingPosition on the control.
#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbyMoveHoopToThreadingPosition : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
};

}  // namespace UICEby
