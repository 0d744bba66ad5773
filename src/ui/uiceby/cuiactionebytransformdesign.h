#pragma once
// Applies a relative transformation of the combined design by a knob's turn.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICEby {

class CUICEbyCombinedDesign;

class CUIActionEbyTransformDesign : public UICI::IUIThing, public UICI::IUIAction {
public:
    // A null combined design is fatal.
    CUIActionEbyTransformDesign(CUICEbyCombinedDesign* design, int32_t kind);
    bool create() override;
    void terminate() override;
    void performWithValue(float value) override;
    int32_t getKind() const { return kind_; }

private:
    CUICEbyCombinedDesign* design_;
    int32_t kind_;
};

}  // namespace UICEby
