#include "uiceby/cuiactionebydeletedesign.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyDeleteDesign::performWithValue(float) { control()->deleteDesign(); }

}  // namespace UICEby
