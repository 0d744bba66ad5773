#include "uiceby/cuiactionebyadjustthreadtension.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyAdjustThreadTension::performWithValue(float) { control()->adjustThreadTension(); }

}  // namespace UICEby
