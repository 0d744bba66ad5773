#include "uiceby/cuiactionebyselectdesignbynumber.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbySelectDesignByNumber::performWithValue(float) { control()->selectDesignByNumber(); }

}  // namespace UICEby
