#pragma once
// An increment plus the source's value and, when given, a second model's value.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFIncrementedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFIncrementedValueModel(CUIFValueModel* source, float increment);
    CUIFIncrementedValueModel(CUIFValueModel* source, CUIFValueModel* second);
    ~CUIFIncrementedValueModel() override;

    float value() override;
    float minimum() override;
    float maximum() override;
    IUIFBitmapProvider* bitmap() override { return source_ ? source_->bitmap() : nullptr; }
    bool isSelected() override;
    bool isEnabled() override;
    bool isActive() override;
    bool isVisible() override;
    void modelChanged() override { notifyObservers(); }

private:
    float increment_;
    CUIFValueModel* source_ = nullptr;
    CUIFValueModel* second_ = nullptr;
};

}  // namespace UIF
