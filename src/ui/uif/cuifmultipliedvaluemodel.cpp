/*
 * Scales numbers at query time, computing afresh from the models and answering 0 without a source.
 */
#include "uif/cuifmultipliedvaluemodel.h"

namespace UIF {

CUIFMultipliedValueModel::CUIFMultipliedValueModel(CUIFValueModel* source, float factor)
    : CUIFCombinedValueModel(source, nullptr), factor_(factor) {}

// The fixed factor is 1 here, so only the second model scales.
CUIFMultipliedValueModel::CUIFMultipliedValueModel(CUIFValueModel* source, CUIFValueModel* factorModel)
    : CUIFCombinedValueModel(source, factorModel), factor_(1.0f) {}

float CUIFMultipliedValueModel::value() {
    if (!source_) return 0;
    float v = source_->value() * factor_;
    if (second_) v *= second_->value();
    return v;
}

float CUIFMultipliedValueModel::minimum() {
    if (!source_) return 0;
    // A negative factor swaps the ends: a source range of 2 to 10 with factor -1 gives -10 to -2.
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

}  // namespace UIF
