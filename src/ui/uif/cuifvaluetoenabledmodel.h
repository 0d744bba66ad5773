#pragma once
// Enabled while a value model's value equals (comparison 0) or differs from (1) a given value.
#include "uif/cuifpresentationmodel.h"

namespace UIF {

class CUIFValueModel;

class CUIFValueToEnabledModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    enum : int32_t { kEnabledWhenEqual = 0, kEnabledWhenDifferent = 1 };

    CUIFValueToEnabledModel(CUIFValueModel* valueSource, int32_t comparison, float comparedValue);
    ~CUIFValueToEnabledModel() override;

    bool isEnabled() override;
    bool isVisible() override;
    void modelChanged() override { notifyObservers(); }

private:
    float compared_;
    int32_t comparison_;
    CUIFValueModel* source_ = nullptr;
};

}  // namespace UIF
