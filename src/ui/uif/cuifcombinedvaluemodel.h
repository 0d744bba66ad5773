#pragma once
// A value model over a source and, when given, a second model, both observed:
// the states come from either of them, the bitmap from the source. A derived
// model combines their values.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFCombinedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    ~CUIFCombinedValueModel() override;

    IUIFBitmapProvider* bitmap() override { return source_ ? source_->bitmap() : nullptr; }
    bool isSelected() override;
    bool isEnabled() override;
    bool isActive() override;
    bool isVisible() override;
    void modelChanged() override { notifyObservers(); }

protected:
    CUIFCombinedValueModel(CUIFValueModel* source, CUIFValueModel* second);

    CUIFValueModel* source_ = nullptr;
    CUIFValueModel* second_ = nullptr;
};

}  // namespace UIF
