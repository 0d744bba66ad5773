#pragma once
// The source's value times a factor and, when given, times a second model's value.
#include "uif/cuifcombinedvaluemodel.h"

namespace UIF {

class CUIFMultipliedValueModel : public CUIFCombinedValueModel {
public:
    CUIFMultipliedValueModel(CUIFValueModel* source, float factor);
    CUIFMultipliedValueModel(CUIFValueModel* source, CUIFValueModel* factorModel);

    float value() override;
    float minimum() override;
    float maximum() override;

private:
    float factor_;
};

}  // namespace UIF
