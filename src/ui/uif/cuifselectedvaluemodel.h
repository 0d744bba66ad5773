#pragma once
// 1 while the source is selected (use selected) or active (otherwise), else 0.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFSelectedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFSelectedValueModel(CUIFPresentationModel* source, bool useSelected);
    ~CUIFSelectedValueModel() override;

    float value() override;
    float maximum() override { return 1.0f; }
    IUIFBitmapProvider* bitmap() override { return source_ ? source_->bitmap() : nullptr; }
    IUIFTextProvider* textProvider() override { return source_ ? source_->textProvider() : nullptr; }
    bool isEnabled() override { return source_ && source_->isEnabled(); }
    bool isActive() override { return source_ && source_->isActive(); }
    bool isVisible() override { return source_ && source_->isVisible(); }
    void modelChanged() override { notifyObservers(); }

private:
    bool useSelected_;
    CUIFPresentationModel* source_ = nullptr;
};

}  // namespace UIF
