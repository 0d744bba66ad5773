#include "framework/omleafstate.h"

#include "framework/omcomponentstate.h"

OMLeafState::~OMLeafState() { component_ = nullptr; }

void OMLeafState::enterState() {
    if (parent_) parent_->setActiveSubstate(this);
    if (component_) component_->setActiveLeaf(this);
}

bool OMLeafState::isActive() const { return parent_ && parent_->getActiveSubstate() == this; }
