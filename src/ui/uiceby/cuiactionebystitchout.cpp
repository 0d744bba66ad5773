#include "uiceby/cuiactionebystitchout.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyStitchOut::performWithValue(float) { control()->stitchOut(); }

}  // namespace UICEby
