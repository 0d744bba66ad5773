#include "uiceby/cuicebycombineddesign.h"

#include <string>

#include "uepi/ithreaddata.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisualaspect.h"
#include "uif/cuifwidget.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::CModelColor(CUICEbyCombinedDesign* owner, int32_t layer)
    : owner_(owner), layer_(layer) {
    TQX_CHECK_OWNER(owner);
}

UIF::IUIFBitmapProvider* CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::bitmap() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getStopLayer(layer_));
    if (thread == nullptr) return nullptr;
    return new UIF::CUIFColorBitmapProvider(combined::colourOf(thread), combined::colourOf(thread),
                                            UIF::CUIFAlignment());
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::labelText() {
    if (!owner_->isProductLayout() || owner_->getStopLayer(layer_) == nullptr) return nullptr;
    char text[20];
    combined::format(text, "%d", layer_ + 1);
    return combined::newText(text);
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::textProvider() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getStopLayer(layer_));
    if (thread == nullptr) return nullptr;
    if (!owner_->isProductLayout()) {
        char text[20];
        combined::format(text, "%d", layer_ + 1);
        return combined::newText(text);
    }
    const std::string brand = thread->getBrand() != nullptr ? thread->getBrand() : "";
    const std::string code = thread->getNumber() != nullptr ? thread->getNumber() : "";
    const std::string text = brand + "\n" + code + " / " +
                             std::to_string(combined::layerMinutes(owner_->getStopLayerStitchCount(layer_))) + " min.";
    return combined::newText(text.c_str());
}

bool CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::isActive() {
    return layer_ == owner_->getStopLayerIndex();
}

void CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::prepareDraw(UIF::CUIFWidget* widget) {
    if (!owner_->isProductLayout() || widget == nullptr) return;
    UEPI::IThreadData* thread = combined::threadOf(owner_->getStopLayer(layer_));
    UIF::CUIFVisualAspect* aspect = widget->currentAspect();
    if (thread == nullptr || aspect == nullptr) return;
    const UIF::CUIFColor contrast =
        combined::sumOf(thread) > 450 ? UIF::CUIFColor(0, 0, 0, 0) : UIF::CUIFColor(255, 255, 255, 0);
    if (aspect->fillColor().isSet()) aspect->fillColor().assign(contrast);
    if (UIF::CUIFTextDescriptor* text = aspect->textIfAny()) text->color().assign(contrast);
    if (UIF::CUIFTextDescriptor* caption = aspect->captionIfAny()) caption->color().assign(contrast);
}

float CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::value() {
    return static_cast<float>(getLayerToolType(owner_->getStopLayer(layer_)));
}

}  // namespace UICEby
