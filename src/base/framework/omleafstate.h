#pragma once
// A state without substates.
#include "framework/omstate.h"

class OMComponentState;

class OMLeafState : public OMState {
public:
    OMLeafState(OMState* parent, OMComponentState* component) : OMState(parent), component_(component) {}
    ~OMLeafState() override;

    void enterDefault() override { enterState(); }
    // Becomes its parent's active substate and the statechart's active leaf.
    void enterState() override;
    void exitState() override {}
    bool isActive() const override;

    OMComponentState* getComponent() const { return component_; }

protected:
    OMComponentState* component_;
};
