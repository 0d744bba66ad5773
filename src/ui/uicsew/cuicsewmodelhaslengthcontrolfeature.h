#pragma once
// 1 while the machine offers the length control for the current pattern (its mode parameter is
// shown), else 0; it follows the mode and the stitch counter parameters.
#include "pari/paramids.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelHasLengthControlFeature : public UICI::IUIThing, public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
    static constexpr int32_t kStitchCounterIsActive = PARI::SEW_STITCH_COUNTER_IS_ACTIVE;

    // Fatal for a null cache.
    explicit CUICSewModelHasLengthControlFeature(UICI::CUIParameters* parameters);

    // Retains the model and observes the two adapters; terminate lets both go.
    bool create() override;
    void terminate() override;

    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override;
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* mode_ = nullptr;
    UICI::CUIParamAdapter* counter_ = nullptr;
};

}  // namespace UICSew
