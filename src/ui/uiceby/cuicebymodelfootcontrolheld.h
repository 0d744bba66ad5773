#pragma once
// 1 while the foot control is held (its published position is not 0: pressed
// forward or kicked back), else 0; 0 before any position is published, as with
// no foot control plugged in. Always visible. UI thread only.
#include <cstdint>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICEby {

class CUICEbyModelFootControlHeld : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kPositionParameter = PARI::SRC_FOOT_CONTROL_POSITION;

    // Fatal for a null cache.
    explicit CUICEbyModelFootControlHeld(UICI::CUIParameters* parameters);
    ~CUICEbyModelFootControlHeld() override;

    float value() override;
    float maximum() override { return 1.0f; }
    bool isActive() override { return value() != 0.0f; }
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParamAdapter* position_ = nullptr;
};

}  // namespace UICEby
