#include "uiceby/cuiactionebycheckdesignbottomright.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyCheckDesignBottomRight::performWithValue(float) { control()->checkDesignBottomRight(); }

}  // namespace UICEby
