#include "uiceby/cuiactionebyadddesign.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyAddDesign::performWithValue(float) { control()->addDesign(); }

}  // namespace UICEby
