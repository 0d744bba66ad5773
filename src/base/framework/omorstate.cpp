#include "framework/omorstate.h"

OMOrState::~OMOrState() { activeSubstate_ = nullptr; }

void OMOrState::enterDefault() {
    enterState();
    if (activeSubstate_) activeSubstate_->enterDefault();
}

void OMOrState::enterState() {
    if (parent_) parent_->setActiveSubstate(this);
}

void OMOrState::exitState() {
    if (activeSubstate_) {
        activeSubstate_->exitState();
        activeSubstate_ = nullptr;
    }
}

bool OMOrState::isActive() const { return parent_ && parent_->getActiveSubstate() == this; }
