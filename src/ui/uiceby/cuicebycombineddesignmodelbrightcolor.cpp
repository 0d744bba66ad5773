#include "uiceby/cuicebycombineddesign.h"

#include "uepi/ithreaddata.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelBrightColor::CModelBrightColor(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

float CUICEbyCombinedDesign::CModelStopLayerSelector::CModelBrightColor::value() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getCurrentStopLayer());
    return thread != nullptr && combined::colourOf(thread).isLight() ? 1.0f : 0.0f;
}

}  // namespace UICEby
