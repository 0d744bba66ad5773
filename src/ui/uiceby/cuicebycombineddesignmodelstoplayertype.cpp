/*
 * Exposes the tool type of the owner's current stop layer as a float, looked up anew on each query
 * so that it follows the selection.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerType::CModelStopLayerType(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

float CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerType::value() {
    return static_cast<float>(getLayerToolType(owner_->getCurrentStopLayer()));
}

}  // namespace UICEby
