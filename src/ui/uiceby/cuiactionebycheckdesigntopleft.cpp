#include "uiceby/cuiactionebycheckdesigntopleft.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyCheckDesignTopLeft::performWithValue(float) { control()->checkDesignTopLeft(); }

}  // namespace UICEby
