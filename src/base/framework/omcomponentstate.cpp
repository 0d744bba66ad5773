/*
 * A root without a parent is always active; a nested one follows its parent.
 */
#include "framework/omcomponentstate.h"

OMComponentState::~OMComponentState() { activeLeaf_ = nullptr; }

bool OMComponentState::isActive() const { return parent_ ? parent_->isActive() : true; }
