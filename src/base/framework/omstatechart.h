#pragma once
// A statechart written as the tables that describe it: states with their
// parent, default substate, history, entry and exit actions and timeout;
// transitions with trigger, guard, action and target. The state objects are
// the framework's own (OMComponentState, OMOrState, OMLeafState, OMFinalState),
// each named <Class>_<state>; dispatch, run-to-completion, null transitions and
// the dispatch results stay OMReactive's.
//
//   class CFoo : public OMReactive {
//       OMStatechartOf<CFoo> chart_{this, "CFoo"};
//   };
//   CFoo::CFoo(OMThread* thread) : OMReactive(thread) {
//       auto idle = chart_.orState("Idle");             // a child of the root, its default
//       auto start = chart_.leaf("Start", idle);        // the first child is the default
//       auto working = chart_.leaf("Working", idle).timeout(50).entry(&CFoo::begin);
//       chart_.on<evFOOStart>(start).to(working);
//       chart_.onTimeout(working).action(&CFoo::expired).to(start);
//       chart_.on<evFOOSet>(idle).action([](CFoo& foo, evFOOSet& set) { foo.value_ = set.value; });
//       setRootState(chart_.getRoot());
//   }
//
// A transition without target is internal: its action runs and no state is
// left; a termination leaves every state and ends the behaviour. Transitions of one state are tried in the order they
// were declared; the first whose trigger matches and whose guard holds is taken, else the event goes to the parent
// state.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/omcomponentstate.h"
#include "framework/omevent.h"
#include "framework/omfinalstate.h"
#include "framework/omleafstate.h"
#include "framework/omorstate.h"
#include "framework/omtimeouthandle.h"

class OMReactive;
class OMStatechart;

// The transition primitive, for any statechart built on the framework's states:
// exits the active configuration of source up to the least common ancestor of
// source and target (innermost first), runs the action, and enters target from
// there (outermost first), with its history when asked and one is stored, else
// by its default entry. A target equal to source, or an ancestor of it, is left
// and entered again. The target is never the root.
struct OMTransition {
    static OMState* leastCommonAncestor(OMState* source, OMState* target);
    static void exitBelow(OMState* ancestor, OMState* source);
    static void enterBelow(OMState* ancestor, OMState* target, bool history);

    template <class Action>
    static void take(OMState* source, OMState* target, bool history, Action&& action) {
        OMState* ancestor = leastCommonAncestor(source, target);
        exitBelow(ancestor, source);
        action();
        enterBelow(ancestor, target, history);
    }
};

// One row of the transition table of a state.
struct OMChartTransition {
    int16_t trigger = 0;                 // an event id, OMTimeoutEventId or OMNullEventId
    OMTimeoutHandle* timeout = nullptr;  // a timeout trigger: the handle whose timeout counts
    std::function<bool(IExfEvent&)> guard;
    std::function<void(IExfEvent&)> action;
    OMState* target = nullptr;  // none: internal, no state is left
    bool toHistory = false;
    bool terminates = false;  // leaves the states and ends the behaviour
};

// What a state of a statechart adds to its framework base.
class OMChartState {
public:
    virtual ~OMChartState();
    OMChartState(const OMChartState&) = delete;
    OMChartState& operator=(const OMChartState&) = delete;

    // "<Class>_<state>", and the state's own part of it.
    const std::string& getName() const { return name_; }
    const char* getStateName() const { return name_.c_str() + stateNameOffset_; }
    // The value the owner gave the state (its enum), -1 without one.
    int getTag() const { return tag_; }
    OMState* getState() const { return state_; }
    OMStatechart* getChart() const { return chart_; }
    OMTimeoutHandle* getTimeout() const { return timeout_.get(); }
    bool isActive() const { return state_->isActive(); }

protected:
    OMChartState(OMStatechart* chart, OMState* state, const char* name);
    // The state's own part of an entry, after its base's; and of an exit.
    void entered();
    void leaving();
    // The transitions of this state: 1 when one was taken, else 0.
    int dispatch();

private:
    friend class OMStatechart;
    template <class Owner>
    friend class OMStatechartOf;
    friend class OMChartOrState;

    OMStatechart* chart_;
    OMState* state_;
    std::string name_;
    size_t stateNameOffset_ = 0;
    int tag_ = -1;
    bool completion_ = false;  // has a transition without trigger
    std::function<void()> entry_;
    std::function<void()> exit_;
    std::unique_ptr<OMTimeoutHandle> timeout_;
    std::function<int32_t()> delay_;
    bool exact_ = false;
    std::vector<OMChartTransition> transitions_;
};

class OMChartRoot final : public OMComponentState, public OMChartState {
public:
    OMChartRoot(OMStatechart* chart, const char* name);
    void enterDefault() override;
    int handleTrigger() override;
    bool isCompleted() const override;

private:
    friend class OMStatechart;
    template <class Owner>
    friend class OMStatechartOf;
    OMState* default_ = nullptr;
    OMState* final_ = nullptr;
};

class OMChartOrState final : public OMOrState, public OMChartState {
public:
    OMChartOrState(OMStatechart* chart, OMState* parent, const char* name);
    void enterDefault() override;
    void enterState() override;
    void exitState() override;
    // The stored history (deep: its own history inside), else the default entry.
    void enterHistory() override;
    OMState* getHistory() const override { return history_; }
    void setHistory(OMState* state) override { history_ = state; }
    int handleTrigger() override;

private:
    friend class OMStatechart;
    template <class Owner>
    friend class OMStatechartOf;
    OMState* default_ = nullptr;
    OMState* history_ = nullptr;
    bool keepsHistory_ = false;
};

class OMChartLeaf final : public OMLeafState, public OMChartState {
public:
    OMChartLeaf(OMStatechart* chart, OMState* parent, OMComponentState* root, const char* name);
    void enterState() override;
    void exitState() override;
    int handleTrigger() override;
};

class OMChartFinal final : public OMFinalState, public OMChartState {
public:
    OMChartFinal(OMStatechart* chart, OMReactive* owner, OMState* parent, OMComponentState* root, const char* name);
    void enterState() override;
    // A final state may still take events that leave nothing (internal transitions).
    int handleTrigger() override;
};

// The states and transitions of one reactive object, owned by it as a member.
class OMStatechart {
public:
    // The class name prefixes every state's name; the root is "<Class>_ROOT".
    // The owner's type, where given, names the states' scope (its namespace).
    OMStatechart(OMReactive* owner, const char* className, const std::type_info* ownerType = nullptr);
    // Deletes the states; their timeouts are cancelled.
    ~OMStatechart();
    OMStatechart(const OMStatechart&) = delete;
    OMStatechart& operator=(const OMStatechart&) = delete;

    OMReactive* getOwner() const { return owner_; }
    // The type of the class whose statechart this is; none where not given.
    const std::type_info* getOwnerType() const { return ownerType_; }
    OMChartRoot* getRoot() const { return root_; }
    // The innermost active state, for any thread; none before the start.
    const OMChartState* getCurrent() const { return current_.load(std::memory_order_acquire); }
    int getCurrentTag(int none) const;
    const char* getCurrentStateName(const char* none) const;
    // By "<Class>_<state>" or by "<state>"; none when there is no such state.
    OMChartState* find(const std::string& name) const;

private:
    friend class OMChartState;
    friend class OMChartLeaf;
    friend class OMChartFinal;
    template <class Owner>
    friend class OMStatechartOf;

    OMChartState* add(std::unique_ptr<OMChartState> state, OMState* parent);
    void setCurrent(const OMChartState* state) { current_.store(state, std::memory_order_release); }

    OMReactive* owner_;
    const std::type_info* ownerType_;
    std::string className_;
    OMChartRoot* root_;
    std::vector<std::unique_ptr<OMChartState>> states_;
    std::atomic<const OMChartState*> current_{nullptr};
};

// The declarative form of a statechart of Owner.
template <class Owner>
class OMStatechartOf : public OMStatechart {
public:
    OMStatechartOf(Owner* owner, const char* className)
        : OMStatechart(owner, className, &typeid(Owner)), self_(owner) {}

    // A declared state, with the rest of its table row.
    class State {
    public:
        State(Owner* owner, OMChartState* state) : owner_(owner), state_(state) {}
        // Run after the base's entry, innermost state last; a callable on (Owner&).
        template <class F>
        State& entry(F f) {
            state_->entry_ = [o = owner_, f]() { std::invoke(f, *o); };
            return *this;
        }
        template <class F>
        State& exit(F f) {
            state_->exit_ = [o = owner_, f]() { std::invoke(f, *o); };
            return *this;
        }
        // Scheduled after the entry action, cancelled before the exit action;
        // onTimeout names the transition it takes.
        State& timeout(int32_t delayMs) {
            return timeoutWith([delayMs]() { return delayMs; });
        }
        // The delay from a callable on (Owner&), asked at each entry.
        template <class F>
        State& timeout(F delay) {
            return timeoutWith([o = owner_, delay]() { return static_cast<int32_t>(std::invoke(delay, *o)); });
        }
        // The state's timeout is sent when its delay has passed rather than
        // on the tick that follows (while the tick runs on the wall clock).
        State& exact() {
            state_->exact_ = true;
            return *this;
        }
        // A composite state that, left, keeps its active substate for a history entry.
        State& history() {
            if (auto* composite = dynamic_cast<OMChartOrState*>(state_->getState())) composite->keepsHistory_ = true;
            return *this;
        }
        // The default substate of its parent (else the parent's first child is).
        State& initial() {
            OMState* parent = state_->getState()->getParent();
            if (auto* composite = dynamic_cast<OMChartOrState*>(parent)) composite->default_ = state_->getState();
            if (auto* root = dynamic_cast<OMChartRoot*>(parent)) root->default_ = state_->getState();
            return *this;
        }
        template <class E>
        State& tag(E value) {
            state_->tag_ = static_cast<int>(value);
            return *this;
        }
        OMChartState* get() const { return state_; }
        OMState* getState() const { return state_->getState(); }

    private:
        template <class F>
        State& timeoutWith(F delay) {
            if (!state_->timeout_) state_->timeout_ = std::make_unique<OMTimeoutHandle>(state_->getChart()->getOwner());
            state_->delay_ = std::move(delay);
            return *this;
        }
        Owner* owner_;
        OMChartState* state_;
    };

    // A declared transition, with the rest of its table row. Ev is the type the
    // guard and the action see the event as.
    template <class Ev>
    class Transition {
    public:
        Transition(Owner* owner, OMChartState* source, size_t index) : owner_(owner), source_(source), index_(index) {}
        // A callable on (Owner&) or (Owner&, Ev&) returning bool.
        template <class F>
        Transition& guard(F f) {
            if constexpr (std::is_invocable_v<F&, Owner&, Ev&>) {
                row().guard = [o = owner_, f](IExfEvent& e) { return std::invoke(f, *o, static_cast<Ev&>(e)); };
            } else {
                row().guard = [o = owner_, f](IExfEvent&) { return std::invoke(f, *o); };
            }
            return *this;
        }
        // A callable on (Owner&) or (Owner&, Ev&); run between exit and entry.
        template <class F>
        Transition& action(F f) {
            if constexpr (std::is_invocable_v<F&, Owner&, Ev&>) {
                row().action = [o = owner_, f](IExfEvent& e) { std::invoke(f, *o, static_cast<Ev&>(e)); };
            } else {
                row().action = [o = owner_, f](IExfEvent&) { std::invoke(f, *o); };
            }
            return *this;
        }
        Transition& to(const State& target) {
            row().target = target.getState();
            return *this;
        }
        // Enters the target's stored history, else its default.
        Transition& toHistory(const State& target) {
            row().target = target.getState();
            row().toHistory = true;
            return *this;
        }
        // A termination: every active state is left, the action runs, and the
        // object asks to terminate (setShouldTerminate) after the dispatch.
        Transition& terminate() {
            row().terminates = true;
            return *this;
        }

    private:
        OMChartTransition& row() { return source_->transitions_[index_]; }
        Owner* owner_;
        OMChartState* source_;
        size_t index_;
    };

    State root() { return State(self_, getRoot()); }

    State orState(const char* name) { return orState(name, root()); }
    State orState(const char* name, const State& parent) {
        return State(self_, add(std::make_unique<OMChartOrState>(this, parent.getState(), name), parent.getState()));
    }
    State leaf(const char* name) { return leaf(name, root()); }
    State leaf(const char* name, const State& parent) {
        return State(self_,
                     add(std::make_unique<OMChartLeaf>(this, parent.getState(), getRoot(), name), parent.getState()));
    }
    State finalState(const char* name) { return finalState(name, root()); }
    State finalState(const char* name, const State& parent) {
        return State(self_, add(std::make_unique<OMChartFinal>(this, getOwner(), parent.getState(), getRoot(), name),
                                parent.getState()));
    }

    // A transition triggered by events of class Ev (its id Ev::kId).
    template <class Ev>
    Transition<Ev> on(const State& source) {
        return row<Ev>(source, Ev::kId, nullptr);
    }
    // A transition triggered by the event id, the event seen as Ev.
    Transition<IExfEvent> on(int16_t id, const State& source) { return row<IExfEvent>(source, id, nullptr); }
    template <class Ev>
    Transition<Ev> on(int16_t id, const State& source) {
        return row<Ev>(source, id, nullptr);
    }
    // A transition triggered by the source state's own timeout.
    Transition<IExfEvent> onTimeout(const State& source) {
        return row<IExfEvent>(source, OMTimeoutEventId, source.get()->getTimeout());
    }
    // A transition triggered by the timeout a member handle holds.
    Transition<IExfEvent> onTimeout(OMTimeoutHandle& handle, const State& source) {
        return row<IExfEvent>(source, OMTimeoutEventId, &handle);
    }
    // A transition taken right after the source was entered (a null transition).
    Transition<IExfEvent> completion(const State& source) {
        source.get()->completion_ = true;
        return row<IExfEvent>(source, OMNullEventId, nullptr);
    }

private:
    template <class Ev>
    Transition<Ev> row(const State& source, int16_t trigger, OMTimeoutHandle* timeout) {
        OMChartTransition transition;
        transition.trigger = trigger;
        transition.timeout = timeout;
        source.get()->transitions_.push_back(std::move(transition));
        return Transition<Ev>(self_, source.get(), source.get()->transitions_.size() - 1);
    }

    Owner* self_;
};
