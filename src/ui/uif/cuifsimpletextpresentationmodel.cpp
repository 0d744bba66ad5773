#include "uif/cuifsimpletextpresentationmodel.h"

#include "uif/cuifsimpletextprovider.h"

namespace UIF {

CUIFSimpleTextPresentationModel::CUIFSimpleTextPresentationModel(const char* text, bool copy) {
    exchangeRetained(provider_, new CUIFSimpleTextProvider(text, copy));
}

CUIFSimpleTextPresentationModel::~CUIFSimpleTextPresentationModel() {
    exchangeRetained(provider_, static_cast<CUIFSimpleTextProvider*>(nullptr));
}

IUIFTextProvider* CUIFSimpleTextPresentationModel::textProvider() { return provider_; }

}  // namespace UIF
