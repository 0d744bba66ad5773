#include "uiceby/cuiactionebyok.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyOK::performWithValue(float) { control()->ok(); }

}  // namespace UICEby
