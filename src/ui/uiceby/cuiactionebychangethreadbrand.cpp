#include "uiceby/cuiactionebychangethreadbrand.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyChangeThreadBrand::performWithValue(float) { control()->changeThreadBrand(); }

}  // namespace UICEby
