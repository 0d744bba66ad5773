#include "uiceby/cuiactionebycheckdesignbottomleft.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyCheckDesignBottomLeft::performWithValue(float) { control()->checkDesignBottomLeft(); }

}  // namespace UICEby
