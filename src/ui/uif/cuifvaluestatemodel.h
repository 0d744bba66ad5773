/*
 * Forwards queries to one of two observed models and caches nothing, so an answer is as current as
 * its source. A notification from either source is passed on to this model's own observers.
 */
#pragma once
// One model's value and range with another model's selected, active and visible flags.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFValueStateModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFValueStateModel(CUIFValueModel* valueSource, CUIFPresentationModel* stateSource);
    ~CUIFValueStateModel() override;

    float value() override { return value_->value(); }
    float minimum() override { return value_->minimum(); }
    float maximum() override { return value_->maximum(); }
    float defaultValue() override { return value_->defaultValue(); }
    CUIFPresentationModel* modelForValue(float v) override { return value_->modelForValue(v); }
    float numericValue() override { return value_->numericValue(); }
    // Forwarded, not left to the base, which would go through modelForValue and miss a source that
    // overrides this method.
    CUIFPresentationModel* modelForCurrentValue() override { return value_->modelForCurrentValue(); }
    // The write lands in the value source, so other users of that source see it too.
    void setValue(float v) override { value_->setValue(v); }
    IUIFBitmapProvider* bitmap() override { return value_->bitmap(); }
    IUIFTextProvider* textProvider() override { return value_->textProvider(); }
    const char* helpId() override { return value_->helpId(); }
    // Unlike the other flags, this one comes from the value source.
    bool isEnabled() override { return value_->isEnabled(); }
    bool isSelected() override { return state_->isSelected(); }
    bool isActive() override { return state_->isActive(); }
    bool isVisible() override { return state_->isVisible(); }
    void modelChanged() override { notifyObservers(); }

private:
    CUIFPresentationModel* state_ = nullptr;
    CUIFValueModel* value_ = nullptr;
};

}  // namespace UIF
