#pragma once
// The text of another model, or a fixed text while that model shows none (no text, an empty one,
// or the model is hidden, as a parameter's adapter is while the parameter has no value); the
// flags are the other model's, but the fixed text is visible.
#include <string>

#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UIF {

class CUIFSimpleTextProvider;

class CUIFFallbackTextPresentationModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    CUIFFallbackTextPresentationModel(CUIFPresentationModel* model, const char* fallback);
    ~CUIFFallbackTextPresentationModel() override;

    IUIFTextProvider* textProvider() override;
    bool isSelected() override { return model_->isSelected(); }
    bool isEnabled() override { return model_->isEnabled(); }
    bool isActive() override { return model_->isActive(); }
    bool isVisible() override { return true; }
    void modelChanged() override { notifyObservers(); }

private:
    CUIFPresentationModel* model_ = nullptr;
    CUIFSimpleTextProvider* fallback_ = nullptr;
};

}  // namespace UIF
