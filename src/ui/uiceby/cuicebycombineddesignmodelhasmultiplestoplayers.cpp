/*
 * Availability model whose captureless condition holds from two stop layers up; a single layer is
 * not enough.
 */
#include "uiceby/cuicebycombineddesign.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelHasMultipleStopLayers::CModelHasMultipleStopLayers(CUICEbyCombinedDesign* owner)
    : CModelAvailability(owner, [](CUICEbyCombinedDesign& o) { return o.getStopLayerCount() > 1; }) {}

}  // namespace UICEby
