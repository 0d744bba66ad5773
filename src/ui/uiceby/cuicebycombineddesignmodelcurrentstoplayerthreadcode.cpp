#include "uiceby/cuicebycombineddesign.h"

#include "uepi/ithreaddata.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadCode::refresh() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getCurrentStopLayer());
    combined::copyThreadText(text_, thread != nullptr ? thread->getNumber() : nullptr);
    notifyObservers();
}

}  // namespace UICEby
