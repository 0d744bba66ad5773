#pragma once
// Whether the feed balance of the current pattern differs from its default: 1 when the
// lengthwise, sideways or upper-feed balance is set apart from its DEFAULT layer.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

class CUICSewModelBalanceFFYFFXUFY : public UIF::CUIFValueModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr int32_t kBalanceX = 12;
    static constexpr int32_t kBalanceY = 13;
    static constexpr int32_t kBalanceUpperY = 408;

    CUICSewModelBalanceFFYFFXUFY();

    bool isEnabled() override { return true; }
    bool isActive() override { return value() != 0; }
    // While at least one of the balances has a value.
    bool isVisible() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override { notifyObservers(); }
};

}  // namespace UICSew
