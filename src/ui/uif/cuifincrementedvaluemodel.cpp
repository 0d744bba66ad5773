#include "uif/cuifincrementedvaluemodel.h"

namespace UIF {

CUIFIncrementedValueModel::CUIFIncrementedValueModel(CUIFValueModel* source, float increment) : increment_(increment) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFIncrementedValueModel::CUIFIncrementedValueModel(CUIFValueModel* source, CUIFValueModel* second) : increment_(0) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, second, static_cast<CUIFModelCB*>(this));
}

CUIFIncrementedValueModel::~CUIFIncrementedValueModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

float CUIFIncrementedValueModel::value() {
    float v = increment_;
    if (source_) v += source_->value();
    if (second_) v += second_->value();
    return v;
}

float CUIFIncrementedValueModel::minimum() {
    if (!source_) return 0;
    float v = source_->minimum() + increment_;
    if (second_) v += second_->minimum();
    return v;
}

float CUIFIncrementedValueModel::maximum() {
    if (!source_) return 0;
    float v = source_->maximum() + increment_;
    if (second_) v += second_->maximum();
    return v;
}

bool CUIFIncrementedValueModel::isSelected() {
    return (source_ && source_->isSelected()) || (second_ && second_->isSelected());
}
bool CUIFIncrementedValueModel::isEnabled() {
    return (source_ && source_->isEnabled()) || (second_ && second_->isEnabled());
}
bool CUIFIncrementedValueModel::isActive() {
    return (source_ && source_->isActive()) || (second_ && second_->isActive());
}
bool CUIFIncrementedValueModel::isVisible() {
    return (!source_ || source_->isVisible()) || (second_ && second_->isVisible());
}

}  // namespace UIF
