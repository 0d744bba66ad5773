#pragma once
// The root state of a statechart; knows the innermost active state.
#include "framework/omorstate.h"

class OMComponentState : public OMOrState {
public:
    explicit OMComponentState(OMState* parent = nullptr) : OMOrState(parent) {}
    ~OMComponentState() override;

    void enterState() override {}
    int handleTrigger() override { return 0; }
    bool isActive() const override;

    OMState* getActiveLeaf() const { return activeLeaf_; }
    void setActiveLeaf(OMState* leaf) { activeLeaf_ = leaf; }

protected:
    OMState* activeLeaf_ = nullptr;
};
