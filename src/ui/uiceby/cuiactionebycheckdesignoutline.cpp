#include "uiceby/cuiactionebycheckdesignoutline.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyCheckDesignOutline::performWithValue(float) { control()->checkDesignOutline(); }

}  // namespace UICEby
