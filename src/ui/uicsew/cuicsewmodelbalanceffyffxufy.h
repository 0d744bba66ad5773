#pragma once
// Whether the feed balance of the current pattern differs from its default: 1 when the
// lengthwise, sideways or upper-feed balance is set apart from its DEFAULT layer.
#include <cstdint>

#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelBalanceFFYFFXUFY : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kBalanceX = 12;
    static constexpr int32_t kBalanceY = 13;
    static constexpr int32_t kBalanceUpperY = 408;

    // Observes the cache's adapters of the three balances; fatal for a null cache.
    explicit CUICSewModelBalanceFFYFFXUFY(UICI::CUIParameters* parameters);
    ~CUICSewModelBalanceFFYFFXUFY() override;

    bool isEnabled() override { return true; }
    bool isActive() override { return value() != 0; }
    // While at least one of the balances has a value.
    bool isVisible() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override;
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* adapters_[3] = {};
};

}  // namespace UICSew
