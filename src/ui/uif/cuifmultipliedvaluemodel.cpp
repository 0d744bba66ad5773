#include "uif/cuifmultipliedvaluemodel.h"

namespace UIF {

CUIFMultipliedValueModel::CUIFMultipliedValueModel(CUIFValueModel* source, float factor) : factor_(factor) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFMultipliedValueModel::CUIFMultipliedValueModel(CUIFValueModel* source, CUIFValueModel* factorModel)
    : factor_(1.0f) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, factorModel, static_cast<CUIFModelCB*>(this));
}

CUIFMultipliedValueModel::~CUIFMultipliedValueModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

float CUIFMultipliedValueModel::value() {
    if (!source_) return 0;
    float v = source_->value() * factor_;
    if (second_) v *= second_->value();
    return v;
}

float CUIFMultipliedValueModel::minimum() {
    if (!source_) return 0;
    float v = (factor_ > 0 ? source_->minimum() : source_->maximum()) * factor_;
    if (second_) v *= second_->minimum();
    return v;
}

float CUIFMultipliedValueModel::maximum() {
    if (!source_) return 0;
    float v = (factor_ > 0 ? source_->maximum() : source_->minimum()) * factor_;
    if (second_) v *= second_->maximum();
    return v;
}

bool CUIFMultipliedValueModel::isSelected() {
    return (source_ && source_->isSelected()) || (second_ && second_->isSelected());
}
bool CUIFMultipliedValueModel::isEnabled() {
    return (source_ && source_->isEnabled()) || (second_ && second_->isEnabled());
}
bool CUIFMultipliedValueModel::isActive() {
    return (source_ && source_->isActive()) || (second_ && second_->isActive());
}
bool CUIFMultipliedValueModel::isVisible() {
    return (!source_ || source_->isVisible()) || (second_ && second_->isVisible());
}

}  // namespace UIF
