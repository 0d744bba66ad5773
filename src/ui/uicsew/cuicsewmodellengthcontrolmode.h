#pragma once
// One button of the length-control panel (index 0 to 6): whether it may be pressed, whether it
// shows its mode as on, and the switch it requests when pressed.
#include <cstdint>
#include <iterator>

#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelLengthControlMode : public UIF::CUIFValueModel,
                                      public UIF::CUIFModelCB,
                                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr int32_t kModeIsCombination = PARI::SEW_MODE_IS_COMBINATION;
    static constexpr int32_t kLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
    static constexpr int32_t kLmsIsActive = 122;
    static constexpr int32_t kStitchCounterIsActive = PARI::SEW_STITCH_COUNTER_IS_ACTIVE;
    static constexpr int32_t kMmCounterIsActive = 314;
    static constexpr int32_t kManualIsActive = PARI::SEW_MANUAL_IS_ACTIVE;

    // Observes the cache's adapters of the mode, the stitch counter and the combination mode;
    // fatal for a null cache.
    CUICSewModelLengthControlMode(UICI::CUIParameters* parameters, int32_t buttonIndex);
    ~CUICSewModelLengthControlMode() override;

    int32_t buttonIndex() const { return buttonIndex_; }

    bool isSelected() override;
    bool isEnabled() override;
    bool isActive() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override { return isActive() ? 1.0f : 0.0f; }
    // Acts by the button's index; the value is not used.
    void setValue(float value) override;
    void modelChanged() override { notifyObservers(); }

private:
    // Sends off while the parameter is on, otherwise on.
    void toggle(int32_t id);

    static constexpr int32_t kObserved[] = {kLengthControlMode, kStitchCounterIsActive, kModeIsCombination};

    const int32_t buttonIndex_;
    UICI::CUIParamAdapter* adapters_[std::size(kObserved)] = {};
};

}  // namespace UICSew
