#include "uiceby/cuiactionebyskipstitches.h"

#include <cmath>

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

int32_t CUIActionEbySkipStitches::stitchCount(float value) {
    if (value > 0 && value <= 10) return 1;
    if (value >= -10 && value < 0) return -1;
    if (!std::isfinite(value)) return 0;
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void CUIActionEbySkipStitches::performWithValue(float value) { control()->skipStitches(stitchCount(value)); }

}  // namespace UICEby
