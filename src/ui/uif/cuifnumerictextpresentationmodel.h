#pragma once
// The number of a value model printed with a format ("%.1f mm"), rounded half away from zero
// to a multiple of the resolution; the flags are the value model's.
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UIF {

class CUIFSimpleTextProvider;
class CUIFValueModel;

class CUIFNumericTextPresentationModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    CUIFNumericTextPresentationModel(CUIFValueModel* valueModel, const char* format, float resolution);
    ~CUIFNumericTextPresentationModel() override;

    IUIFTextProvider* textProvider() override;
    bool isSelected() override;
    bool isEnabled() override;
    bool isActive() override;
    bool isVisible() override;
    void modelChanged() override;

    const char* text() const { return text_; }

private:
    void updateText();

    const char* format_;
    float resolution_;
    char text_[60] = {};
    CUIFSimpleTextProvider* provider_ = nullptr;
    CUIFValueModel* valueModel_ = nullptr;
};

}  // namespace UIF
