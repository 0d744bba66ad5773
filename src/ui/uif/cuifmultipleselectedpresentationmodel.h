#pragma once
// Enabled, active and visible when either of two models is; never selected.
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UIF {

class CUIFMultipleSelectedPresentationModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    CUIFMultipleSelectedPresentationModel(CUIFPresentationModel* first, CUIFPresentationModel* second);
    ~CUIFMultipleSelectedPresentationModel() override;

    bool isEnabled() override;
    bool isActive() override;
    bool isVisible() override;
    void modelChanged() override { notifyObservers(); }

private:
    CUIFPresentationModel* first_ = nullptr;
    CUIFPresentationModel* second_ = nullptr;
};

}  // namespace UIF
