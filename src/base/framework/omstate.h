/*
 * Defines the calls by which a statechart enters, leaves and queries a state, and links each state
 * to its parent. The link is a plain pointer that the state does not own, so a parent has to
 * outlive its substates' use of it.
 */
#pragma once
// Base of the state objects of a statechart.

class OMState {
public:
    explicit OMState(OMState* parent = nullptr) : parent_(parent) {}
    virtual ~OMState();
    OMState(const OMState&) = delete;
    OMState& operator=(const OMState&) = delete;

    virtual void enterDefault() = 0;
    virtual void enterHistory() {}
    virtual void enterState() = 0;
    virtual void exitState() = 0;
    virtual OMState* getHistory() const { return nullptr; }
    virtual OMState* getActiveSubstate() const { return nullptr; }
    // The parent's answer; 0 (not consumed) without parent.
    virtual int handleTrigger();
    virtual bool isActive() const = 0;
    virtual bool isCompleted() const { return true; }
    virtual void setHistory(OMState*) {}
    virtual void setActiveSubstate(OMState*) {}

    OMState* getParent() const { return parent_; }

protected:
    OMState* parent_;
};
