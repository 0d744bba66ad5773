#include "uiceby/cuiactionebycheckdesigncenter.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyCheckDesignCenter::performWithValue(float) { control()->checkDesignCenter(); }

}  // namespace UICEby
