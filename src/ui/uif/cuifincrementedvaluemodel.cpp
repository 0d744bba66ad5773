/*
 * Sums an increment, the source's value and an optional second model's value, and shifts both
 * range ends by the same amounts while there is a source.
 */
#include "uif/cuifincrementedvaluemodel.h"

namespace UIF {

CUIFIncrementedValueModel::CUIFIncrementedValueModel(CUIFValueModel* source, float increment)
    : CUIFCombinedValueModel(source, nullptr), increment_(increment) {}

CUIFIncrementedValueModel::CUIFIncrementedValueModel(CUIFValueModel* source, CUIFValueModel* second)
    : CUIFCombinedValueModel(source, second), increment_(0) {}

float CUIFIncrementedValueModel::value() {
    float v = increment_;
    if (source_) v += source_->value();
    if (second_) v += second_->value();
    return v;
}

float CUIFIncrementedValueModel::minimum() {
    // Without a source both range ends are 0, whatever the increment; a source range of 0 to 10
    // with increment 5 gives 5 to 15.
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

}  // namespace UIF
