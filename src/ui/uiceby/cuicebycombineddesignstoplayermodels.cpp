#include "uiceby/cuicebycombineddesignstoplayermodels.h"

#include <string>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uepi/ithreaddata.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uiceby/uicebyproductlayout.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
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
        if (gEbyProductLayout) {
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
    return new CModelColor(owner_, combined::truncated(v));
}
float CUICEbyCombinedDesign::CModelStopLayerSelector::value() {
    return static_cast<float>(owner_->getStopLayerIndex());
}
void CUICEbyCombinedDesign::CModelStopLayerSelector::setValue(float v) {
    owner_->selectStopLayer(combined::truncated(v));
}

void CUICEbyCombinedDesign::CModelStopLayerSelector::refresh() {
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
    if (!gEbyProductLayout || owner_->getStopLayer(layer_) == nullptr) return nullptr;
    char text[20];
    combined::format(text, "%d", layer_ + 1);
    return combined::newText(text);
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor::textProvider() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getStopLayer(layer_));
    if (thread == nullptr) return nullptr;
    if (!gEbyProductLayout) {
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
    if (!gEbyProductLayout || widget == nullptr) return;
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

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerType::CModelStopLayerType(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

float CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerType::value() {
    return static_cast<float>(getLayerToolType(owner_->getCurrentStopLayer()));
}

CUICEbyCombinedDesign::CModelStopLayerSelector::CModelBrightColor::CModelBrightColor(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

float CUICEbyCombinedDesign::CModelStopLayerSelector::CModelBrightColor::value() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getCurrentStopLayer());
    return thread != nullptr && combined::colourOf(thread).isLight() ? 1.0f : 0.0f;
}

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
void CUICEbyCombinedDesign::CModelStopLayerMode::setValue(float v) { owner_->setStopLayerMode(v > 0); }

void CUICEbyCombinedDesign::CModelStopLayerMode::refresh() {
    combined::format(text_, "%d", owner_->getStopLayerCount());
    notifyObservers();
}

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

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadCode::refresh() {
    UEPI::IThreadData* thread = combined::threadOf(owner_->getCurrentStopLayer());
    combined::copyThreadText(text_, thread != nullptr ? thread->getNumber() : nullptr);
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand::refresh() {
    UEPI::IStopLayer* layer = owner_->getCurrentStopLayer();
    UEPI::IThreadData* thread = combined::threadOf(layer);
    combined::copyThreadText(text_, thread != nullptr ? thread->getBrand() : nullptr);
    if (thread != nullptr && text_[0] != '\0') {
        const int32_t tool = getCutToolNumber(layer);
        if (tool != 0) {
            publishCuttingTool(tool);
        } else {
            publishNoCuttingTool();
        }
    }
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand::publishNoCuttingTool() {
    const MMU::CRcPtrConst<PARI::CParameter> last =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kCuttingToolParameter);
    const PARI::CVariant* value = last.isNull() ? nullptr : last->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || !value->isNumeric() || value->asLong() > 0) publishCuttingTool(0);
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand::publishCuttingTool(int32_t tool) {
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(kCuttingToolParameter), new PARI::CVariant(tool))));
}

}  // namespace UICEby
