/*
 * Derives a value model from another without storing a number: a query reads the source at that
 * moment, and a change of the source is passed on to this model's own observers.
 */
#pragma once
// The source's maximum plus an offset, over the source's range.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFMaxValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFMaxValueModel(CUIFValueModel* source, float offset);
    ~CUIFMaxValueModel() override;

    // A source maximum of 10 and an offset of -1 give 9; without a source the offset is not
    // applied.
    float value() override { return source_ ? source_->maximum() + offset_ : 0; }
    float minimum() override { return source_ ? source_->minimum() : 0; }
    float maximum() override { return source_ ? source_->maximum() : 0; }
    IUIFBitmapProvider* bitmap() override { return source_ ? source_->bitmap() : nullptr; }
    bool isEnabled() override { return source_ && source_->isEnabled(); }
    bool isVisible() override { return source_ && source_->isVisible(); }
    void modelChanged() override { notifyObservers(); }

private:
    float offset_;
    CUIFValueModel* source_ = nullptr;
};

}  // namespace UIF
