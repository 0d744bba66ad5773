#pragma once
// The final state of a statechart.
#include "framework/omleafstate.h"

class OMReactive;

class OMFinalState : public OMLeafState {
public:
    // The name is the state's path in the model; it is not kept.
    OMFinalState(OMReactive* owner, OMState* parent, OMComponentState* component, const char* name = nullptr);
    OMReactive* getOwner() const { return owner_; }

private:
    OMReactive* owner_;
};
