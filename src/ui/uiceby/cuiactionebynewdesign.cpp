#include "uiceby/cuiactionebynewdesign.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyNewDesign::performWithValue(float) { control()->newDesign(); }

}  // namespace UICEby
