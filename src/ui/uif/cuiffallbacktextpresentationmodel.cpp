#include "uif/cuiffallbacktextpresentationmodel.h"

#include "fatal/assertionfailed.h"
#include "uif/cuifsimpletextprovider.h"

namespace UIF {

CUIFFallbackTextPresentationModel::CUIFFallbackTextPresentationModel(CUIFPresentationModel* model,
                                                                     const char* fallback) {
    TQX_CHECK(model != nullptr && fallback != nullptr);
    exchangeRetained(fallback_, new CUIFSimpleTextProvider(fallback, true));
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
}

CUIFFallbackTextPresentationModel::~CUIFFallbackTextPresentationModel() {
    exchangeObserved(model_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeRetained(fallback_, static_cast<CUIFSimpleTextProvider*>(nullptr));
}

IUIFTextProvider* CUIFFallbackTextPresentationModel::textProvider() {
    IUIFTextProvider* own = model_->isVisible() ? model_->textProvider() : nullptr;
    const char* text = own != nullptr ? own->text() : nullptr;
    return text != nullptr && *text != '\0' ? own : fallback_;
}

}  // namespace UIF
