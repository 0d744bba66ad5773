#pragma once
// The base of the UI's actions: a click performs the action with 0, a turn of
// the knob with the turn's value.
#include "uif/iuifactioncb.h"

namespace UICI {

class IUIAction : public UIF::IUIFActionCB {
public:
    // The sender is not used.
    void perform(peg::PegThing* sender) override;
    virtual void performWithValue(float value) = 0;
};

}  // namespace UICI
