/*
 * Presents the stop-layer mode as a 0-or-1 value whose text is the number of stop layers. The flag
 * is read from the owner on each query, whereas the count is a copy in text_ that stays as it was
 * until refresh runs.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelStopLayerMode::CModelStopLayerMode(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

CUICEbyCombinedDesign::CModelStopLayerMode::~CModelStopLayerMode() {
    UIF::exchangeRetained(provider_, static_cast<UIF::IUIFTextProvider*>(nullptr));
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelStopLayerMode::textProvider() {
    if (provider_ == nullptr) UIF::exchangeRetained(provider_, combined::newTextOver(text_));
    return provider_;
}

bool CUICEbyCombinedDesign::CModelStopLayerMode::isActive() { return owner_->getStopLayerMode(); }
float CUICEbyCombinedDesign::CModelStopLayerMode::value() { return owner_->getStopLayerMode() ? 1.0f : 0.0f; }
// A value above zero switches the mode on, zero or less off.
void CUICEbyCombinedDesign::CModelStopLayerMode::setValue(float v) { owner_->setStopLayerMode(v > 0); }

void CUICEbyCombinedDesign::CModelStopLayerMode::refresh() {
    combined::format(text_, "%d", owner_->getStopLayerCount());
    notifyObservers();
}

}  // namespace UICEby
