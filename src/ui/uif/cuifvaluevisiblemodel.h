/*
 * Turns the source's visible flag into a number read afresh at each call, and passes the source's
 * notifications on to its own observers.
 */
#pragma once
// 1 while the source is visible, else 0; always visible itself.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFValueVisibleModel : public CUIFValueModel, public CUIFModelCB {
public:
    explicit CUIFValueVisibleModel(CUIFPresentationModel* source);
    ~CUIFValueVisibleModel() override;

    float value() override { return source_->isVisible() ? 1.0f : 0.0f; }
    // With the base's minimum of 0 this gives the range 0 to 1.
    float maximum() override { return 1.0f; }
    bool isEnabled() override { return source_->isEnabled(); }
    bool isVisible() override { return true; }
    void modelChanged() override { notifyObservers(); }

private:
    CUIFPresentationModel* source_ = nullptr;
};

}  // namespace UIF
