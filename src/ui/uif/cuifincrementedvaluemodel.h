#pragma once
// An increment plus the source's value and, when given, a second model's value.
#include "uif/cuifcombinedvaluemodel.h"

namespace UIF {

class CUIFIncrementedValueModel : public CUIFCombinedValueModel {
public:
    CUIFIncrementedValueModel(CUIFValueModel* source, float increment);
    CUIFIncrementedValueModel(CUIFValueModel* source, CUIFValueModel* second);

    float value() override;
    float minimum() override;
    float maximum() override;

private:
    float increment_;
};

}  // namespace UIF
