#include "uiceby/cuiactionebyeditdesign.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyEditDesign::performWithValue(float) { control()->editDesign(); }

}  // namespace UICEby
