#pragma once
// The source's value times a factor and, when given, times a second model's value.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFMultipliedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFMultipliedValueModel(CUIFValueModel* source, float factor);
    CUIFMultipliedValueModel(CUIFValueModel* source, CUIFValueModel* factorModel);
    ~CUIFMultipliedValueModel() override;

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
    float factor_;
    CUIFValueModel* source_ = nullptr;
    CUIFValueModel* second_ = nullptr;
};

}  // namespace UIF
