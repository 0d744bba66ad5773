/*
 * Gives orthogonal regions a common base that behaves as a leaf state.
 */
#pragma once
// Leaf-state base for orthogonal regions.
#include "framework/omleafstate.h"

class OMAndState : public OMLeafState {
public:
    OMAndState(OMState* parent, OMComponentState* component) : OMLeafState(parent, component) {}

private:
    [[maybe_unused]] int reserved_ = 0;
};
