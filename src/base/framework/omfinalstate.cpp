/*
 * Keeps its owner as a plain pointer and drops the name.
 */
#include "framework/omfinalstate.h"

OMFinalState::OMFinalState(OMReactive* owner, OMState* parent, OMComponentState* component, const char*)
    : OMLeafState(parent, component), owner_(owner) {}
