#pragma once
// The function of the two increment knobs on the embroidery screen (0..4, -1
// none). Choosing the current function again performs its repeat action.
#include <cstdint>

#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICEby {

class CUICEbyApp;

class CUICEbyModelIncrementKnobActions : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    static constexpr int32_t kMoveFunction = 0;
    static constexpr int32_t kRotateFunction = 2;
    static constexpr int32_t kOffFunction = 4;

    // A null sub-application is fatal.
    explicit CUICEbyModelIncrementKnobActions(CUICEbyApp* app);
    bool create() override;
    void terminate() override;
    float minimum() override { return 0; }
    float maximum() override { return 4; }
    float value() override { return static_cast<float>(function_); }
    void setValue(float value) override;

private:
    int32_t function_ = -1;
    CUICEbyApp* app_;
};

}  // namespace UICEby
