#pragma once
// Performs another action (retained while held) as a click: the value is not
// passed on.
#include "uici/iuiaction.h"

namespace UICI {

class CUIActionAction : public IUIAction {
public:
    CUIActionAction() = default;
    explicit CUIActionAction(UIF::IUIFActionCB* action);
    ~CUIActionAction() override;

    void performWithValue(float value) override;

    UIF::IUIFActionCB* action() const { return action_; }

private:
    UIF::IUIFActionCB* action_ = nullptr;
};

}  // namespace UICI
