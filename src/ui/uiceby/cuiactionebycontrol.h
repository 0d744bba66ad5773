#pragma once
// The base of the embroidery screen's actions on the control: each queues one
// event on the control, whose state decides what it does. It takes part in the
// UI life cycle with one reference of its own from create to terminate.
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICEby {

class CUICEbyControl;

class CUIActionEbyControl : public UICI::IUIThing, public UICI::IUIAction {
public:
    // A null control is fatal.
    explicit CUIActionEbyControl(CUICEbyControl* control);

    bool create() override;
    void terminate() override;
    bool resolveRelations() override { return isStarted(); }
    // False, with a trace, while there is no message bus.
    bool isStarted();

protected:
    CUICEbyControl* control() const { return control_; }

private:
    CUICEbyControl* control_;
};

}  // namespace UICEby
