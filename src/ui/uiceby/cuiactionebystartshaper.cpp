#include "uiceby/cuiactionebystartshaper.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyStartShaper::performWithValue(float) { control()->startShaper(); }

}  // namespace UICEby
