#pragma once
// Lets a plain action stand where a position action is expected.
#include "uif/iuifactioncb.h"
#include "uif/iuifactionposcb.h"

namespace UIF {

class CUIFActionPosToActionCB : public IUIFActionPosCB {
public:
    explicit CUIFActionPosToActionCB(IUIFActionCB* action);
    ~CUIFActionPosToActionCB() override;

    void performAt(peg::PegThing* source, int32_t x, int32_t y) override;
    IUIFActionCB* action() const { return action_; }

private:
    IUIFActionCB* action_ = nullptr;
};

}  // namespace UIF
