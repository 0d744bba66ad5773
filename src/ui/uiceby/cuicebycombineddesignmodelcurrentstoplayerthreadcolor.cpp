#include "uiceby/cuicebycombineddesign.h"

#include "uepi/ithreaddata.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor::CModelCurrentStopLayerThreadColor(
    CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor::~CModelCurrentStopLayerThreadColor() {
    UIF::exchangeRetained(swatch_, static_cast<UIF::CUIFColorBitmapProvider*>(nullptr));
}

UIF::IUIFBitmapProvider* CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor::bitmap() {
    updateBitmap();
    return swatch_;
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor::updateBitmap() {
    if (swatch_ == nullptr) UIF::exchangeRetained(swatch_, new UIF::CUIFColorBitmapProvider());
    UEPI::IThreadData* thread = combined::threadOf(owner_->getCurrentStopLayer());
    if (thread == nullptr) return;
    swatch_->setFillColor(combined::colourOf(thread));
    swatch_->setFrameColor(UIF::CUIFColor(0, 0, 0, 0));
    swatch_->setAlignment(UIF::CUIFAlignment());
    swatch_->setSize(28, 28);
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor::refresh() {
    updateBitmap();
    notifyObservers();
}

}  // namespace UICEby
