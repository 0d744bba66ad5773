#pragma once
// One button of the length-control panel (index 0 to 6): whether it may be pressed, whether it
// shows its mode as on, and the switch it requests when pressed.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

class CUICSewModelLengthControlMode : public UIF::CUIFValueModel,
                                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr int32_t kModeIsCombination = 81;
    static constexpr int32_t kLengthControlMode = 82;
    static constexpr int32_t kLmsIsActive = 122;
    static constexpr int32_t kStitchCounterIsActive = 123;
    static constexpr int32_t kMmCounterIsActive = 314;
    static constexpr int32_t kManualIsActive = 61;

    explicit CUICSewModelLengthControlMode(int32_t buttonIndex);

    int32_t buttonIndex() const { return buttonIndex_; }

    bool isSelected() override;
    bool isEnabled() override;
    bool isActive() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override { return isActive() ? 1.0f : 0.0f; }
    // Acts by the button's index; the value is not used.
    void setValue(float value) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override { notifyObservers(); }

private:
    // Sends off while the parameter is on, otherwise on.
    void toggle(int32_t id);

    const int32_t buttonIndex_;
};

}  // namespace UICSew
