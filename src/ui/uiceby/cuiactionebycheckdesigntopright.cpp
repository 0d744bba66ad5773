#include "uiceby/cuiactionebycheckdesigntopright.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyCheckDesignTopRight::performWithValue(float) { control()->checkDesignTopRight(); }

}  // namespace UICEby
