#pragma once
// A small statechart in the shape of generated code, built from a table:
// state objects derived from the framework's bases, entry and exit actions
// that log, timeouts kept per state and recognised by pointer identity, and
// transitions that exit the outermost state left and enter the target.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "framework/omcomponentstate.h"
#include "framework/omevent.h"
#include "framework/omfinalstate.h"
#include "framework/omleafstate.h"
#include "framework/omorstate.h"
#include "framework/omreactive.h"
#include "framework/omtimeout.h"

namespace framework_tests {

namespace chart {

// An event of the test's own kinds, counting live instances.
class Ev : public OMEvent {
public:
    explicit Ev(int16_t id, int value = 0) : OMEvent(0), value(value) {
        setId(id);
        live.fetch_add(1);
    }
    ~Ev() override { live.fetch_sub(1); }
    int value;
    static std::atomic<int> live;
};

class Chart;

struct StateOptions {
    bool history = false;
    int timeoutMs = -1;  // scheduled on entry, cancelled on exit
    bool exact = false;  // sent when its delay has passed, not on the next tick
};

class Leaf : public OMLeafState {
public:
    Leaf(Chart* owner, std::string name, OMState* parent, OMComponentState* root, StateOptions options);
    void enterState() override;
    void exitState() override;
    int handleTrigger() override;
    Chart* owner;
    std::string name;
    StateOptions options;
    bool nullConfig = false;
    OMTimeout* timeout = nullptr;
};

class Composite : public OMOrState {
public:
    Composite(Chart* owner, std::string name, OMState* parent, StateOptions options);
    void enterDefault() override;
    void enterState() override;
    void exitState() override;
    void enterHistory() override;
    OMState* getHistory() const override { return history; }
    void setHistory(OMState* state) override { history = state; }
    int handleTrigger() override;
    Chart* owner;
    std::string name;
    StateOptions options;
    OMState* defaultSubstate = nullptr;
    OMState* history = nullptr;
    bool nullConfig = false;
};

class Final : public OMFinalState {
public:
    Final(Chart* owner, std::string name, OMState* parent, OMComponentState* root);
    void enterState() override;
    void exitState() override;
    Chart* owner;
    std::string name;
};

class Root : public OMComponentState {
public:
    explicit Root(Chart* owner) : OMComponentState(nullptr), owner(owner) {}
    void enterDefault() override;
    int handleTrigger() override;
    bool isCompleted() const override { return finalState ? finalState->isActive() : true; }
    Chart* owner;
    OMState* defaultSubstate = nullptr;
    OMState* finalState = nullptr;
};

struct Transition {
    int16_t trigger;
    OMState* source;
    OMState* exitFrom;  // outermost state left
    OMState* target;
    bool toHistory = false;
    std::function<bool(Chart&)> guard;
    std::function<void(Chart&)> action;
};

class Chart : public OMReactive {
public:
    explicit Chart(OMThread* thread = nullptr);
    ~Chart() override;

    Leaf* leaf(const std::string& name, OMState* parent = nullptr, StateOptions options = {});
    Composite* composite(const std::string& name, OMState* parent = nullptr, StateOptions options = {});
    Final* finalState(const std::string& name, OMState* parent = nullptr);
    void setDefault(OMState* parent, OMState* substate);
    void on(int16_t trigger, OMState* source, OMState* target, OMState* exitFrom = nullptr, bool toHistory = false);
    Transition& last() { return transitions_.back(); }

    bool forgetTimeout(OMTimeout* timeout) override;
    void onEventNotConsumed(IExfEvent* event, int reason) override;
    bool dispatchFrom(OMState* state);

    std::string activeLeafName() const;
    std::string takeLog();
    void note(const std::string& entry) { log_.push_back(entry); }
    void entered(const std::string& name);

    Root* root;
    std::vector<std::pair<int16_t, int>> notConsumed;  // id, reason
    std::vector<int> values;                           // values of handled events
    std::function<void(Chart&, const std::string&)> onEnter;
    int nullDispatches = 0;
    uint32_t lastThreadId = 0;
    static std::atomic<int> deleted;

private:
    std::vector<OMState*> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> log_;
};

}  // namespace chart

}  // namespace framework_tests
