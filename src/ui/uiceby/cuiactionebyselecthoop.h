#pragma once
// The sub-application's hoop selection, which selects nothing.
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICEby {

class CUICEbyApp;

class CUIActionEbySelectHoop : public UICI::IUIThing, public UICI::IUIAction {
public:
    // A null sub-application is fatal.
    explicit CUIActionEbySelectHoop(CUICEbyApp* app);
    bool create() override;
    void terminate() override;
    void performWithValue(float value) override;

private:
    CUICEbyApp* app_;
};

}  // namespace UICEby
