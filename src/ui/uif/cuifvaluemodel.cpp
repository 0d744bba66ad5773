/*
 * Lends a value model's number to widgets through a provider made on demand, and lets
 * CUIFSelectedModel stand for the presentation model of its source's current value. The selected
 * model looks that model up on each query and keeps nothing, so its answers follow the value by
 * themselves.
 */
#include "uif/cuifvaluemodel.h"

#include "fatal/assertionfailed.h"

namespace UIF {

CUIFValueModel::~CUIFValueModel() { exchangeRetained(provider_, static_cast<CUIFNumericValueProvider*>(nullptr)); }

IUIFNumericValueProvider* CUIFValueModel::numericValueProvider() {
    // Made once and kept until the destructor. The provider holds a plain pointer back, so it must
    // not be asked after this model is gone.
    if (!provider_) exchangeRetained(provider_, new CUIFNumericValueProvider(this));
    return provider_;
}

CUIFValueModel::CUIFNumericValueProvider::CUIFNumericValueProvider(CUIFValueModel* model) : model_(model) {
    TQX_CHECK(model != nullptr);
}

CUIFValueModel::CUIFSelectedModel::CUIFSelectedModel(CUIFValueModel* source) {
    TQX_CHECK(source != nullptr);
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFValueModel::CUIFSelectedModel::~CUIFSelectedModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

IUIFBitmapProvider* CUIFValueModel::CUIFSelectedModel::bitmap() {
    CUIFPresentationModel* p = source_->modelForCurrentValue();
    return p ? p->bitmap() : nullptr;
}

IUIFNumericValueProvider* CUIFValueModel::CUIFSelectedModel::numericValueProvider() {
    CUIFPresentationModel* p = source_->modelForCurrentValue();
    return p ? p->numericValueProvider() : nullptr;
}

IUIFTextProvider* CUIFValueModel::CUIFSelectedModel::textProvider() {
    CUIFPresentationModel* p = source_->modelForCurrentValue();
    return p ? p->textProvider() : nullptr;
}

const char* CUIFValueModel::CUIFSelectedModel::helpId() {
    CUIFPresentationModel* p = source_->modelForCurrentValue();
    return p ? p->helpId() : nullptr;
}

bool CUIFValueModel::CUIFSelectedModel::isSelected() {
    CUIFPresentationModel* p = source_->modelForCurrentValue();
    // Without a model for the value the answers are selected but not visible.
    return p ? p->isSelected() : true;
}

bool CUIFValueModel::CUIFSelectedModel::isVisible() {
    CUIFPresentationModel* p = source_->modelForCurrentValue();
    return p ? p->isVisible() : false;
}

}  // namespace UIF
