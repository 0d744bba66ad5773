#include "uiceby/cuiactionebysavedesign.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbySaveDesign::performWithValue(float) { control()->saveDesign(); }

}  // namespace UICEby
