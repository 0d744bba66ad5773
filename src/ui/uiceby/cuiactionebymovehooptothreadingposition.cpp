#include "uiceby/cuiactionebymovehooptothreadingposition.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyMoveHoopToThreadingPosition::performWithValue(float) { control()->moveHoopToThreadingPosition(); }

}  // namespace UICEby
