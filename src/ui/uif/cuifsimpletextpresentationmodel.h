#pragma once
// A presentation model showing one fixed caption text.
#include "uif/cuifpresentationmodel.h"

namespace UIF {

class CUIFSimpleTextProvider;

class CUIFSimpleTextPresentationModel : public CUIFPresentationModel {
public:
    CUIFSimpleTextPresentationModel(const char* text, bool copy);
    ~CUIFSimpleTextPresentationModel() override;

    IUIFTextProvider* textProvider() override;

private:
    CUIFSimpleTextProvider* provider_ = nullptr;
};

}  // namespace UIF
