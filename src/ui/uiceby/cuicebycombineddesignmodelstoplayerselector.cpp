/*
 * Presents the current stop layer as a selectable value and hands out two dependent models for it.
 * Its text is built lazily: refresh only empties the buffer, and the next textProvider call fills
 * it again from the owner. The dependent models are created on first request and kept until the
 * destructor.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerSelector(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

CUICEbyCombinedDesign::CModelStopLayerSelector::~CModelStopLayerSelector() {
    UIF::exchangeRetained(provider_, static_cast<UIF::IUIFTextProvider*>(nullptr));
    UIF::exchangeRetained(bright_, static_cast<CModelBrightColor*>(nullptr));
    UIF::exchangeRetained(type_, static_cast<CModelStopLayerType*>(nullptr));
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelStopLayerSelector::textProvider() {
    if (text_[0] == '\0') {
        const int32_t index = owner_->getStopLayerIndex();
        // The zero-based index is shown from one: index 2 of 5 layers reads "3/5", or just "3" in
        // a product layout.
        if (owner_->isProductLayout()) {
            combined::format(text_, "%d", index + 1);
        } else {
            combined::format(text_, "%d/%d", index + 1, owner_->getStopLayerCount());
        }
    }
    if (provider_ == nullptr) UIF::exchangeRetained(provider_, combined::newTextOver(text_));
    return provider_;
}

float CUICEbyCombinedDesign::CModelStopLayerSelector::maximum() {
    return static_cast<float>(owner_->getStopLayerCount() - 1);
}
UIF::CUIFPresentationModel* CUICEbyCombinedDesign::CModelStopLayerSelector::modelForValue(float v) {
    // Each call makes a new model and keeps no reference to it, unlike the two getters below.
    return new CModelColor(owner_, combined::truncated(v));
}
float CUICEbyCombinedDesign::CModelStopLayerSelector::value() {
    return static_cast<float>(owner_->getStopLayerIndex());
}
void CUICEbyCombinedDesign::CModelStopLayerSelector::setValue(float v) {
    owner_->selectStopLayer(combined::truncated(v));
}

void CUICEbyCombinedDesign::CModelStopLayerSelector::refresh() {
    // An empty buffer marks the text as stale, so this must come before the notifications; an
    // observer asking for the text during one would otherwise get the old one.
    text_[0] = '\0';
    if (type_ != nullptr) type_->notifyObservers();
    if (bright_ != nullptr) bright_->notifyObservers();
    notifyObservers();
}

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelBrightColor*
CUICEbyCombinedDesign::CModelStopLayerSelector::getModelBrightColor() {
    if (bright_ == nullptr) UIF::exchangeRetained(bright_, new CModelBrightColor(owner_));
    return bright_;
}

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerType*
CUICEbyCombinedDesign::CModelStopLayerSelector::getModelStopLayerType() {
    if (type_ == nullptr) UIF::exchangeRetained(type_, new CModelStopLayerType(owner_));
    return type_;
}

}  // namespace UICEby
