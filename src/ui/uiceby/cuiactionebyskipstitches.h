#pragma once
// Skips stitches by a knob's turn: small turns step one stitch, larger ones
// jump by their truncated value (evUICEbySkipStitches on the control).
#include <cstdint>

#include "uiceby/cuiactionebycontrol.h"

namespace UICEby {

class CUIActionEbySkipStitches : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void performWithValue(float value) override;
    // 1 for 0 < value <= 10, -1 for -10 <= value < 0, else the value truncated.
    static int32_t stitchCount(float value);
};

}  // namespace UICEby
