#pragma once
// A composite state: exactly one substate is active while it is.
#include "framework/omstate.h"

class OMOrState : public OMState {
public:
    explicit OMOrState(OMState* parent = nullptr) : OMState(parent) {}
    ~OMOrState() override;

    void enterDefault() override;
    void enterState() override;
    // Exits the active substate (innermost first) and forgets it.
    void exitState() override;
    OMState* getActiveSubstate() const override { return activeSubstate_; }
    bool isActive() const override;
    void setActiveSubstate(OMState* state) override { activeSubstate_ = state; }

protected:
    OMState* activeSubstate_ = nullptr;
};
