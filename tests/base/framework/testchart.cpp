/*
 * Builds statecharts at run time on top of the framework's state classes. Chart creates and owns
 * the states and keeps a table of transitions; a state's handleTrigger asks dispatchFrom for a
 * matching row and otherwise leaves the event to its base class or reports it unhandled. A row
 * that is taken exits the old state, runs its action and enters the target, while the states log
 * their entries and exits with the owner. Table and log have no lock, so rows must not be added
 * while another thread dispatches.
 */
#include "testchart.h"

#include "platform/thread.h"

namespace framework_tests {

namespace chart {

std::atomic<int> Ev::live{0};
std::atomic<int> Chart::deleted{0};

Leaf::Leaf(Chart* owner, std::string name, OMState* parent, OMComponentState* root, StateOptions options)
    : OMLeafState(parent, root), owner(owner), name(std::move(name)), options(options) {}

// The base class runs first, so the state is already entered when it logs. The call of entered
// comes last, so that an onEnter callback finds the null configuration pushed and the timeout
// scheduled.
void Leaf::enterState() {
    OMLeafState::enterState();
    owner->note(name + ">");
    if (nullConfig) owner->pushNullConfig();
    // A delay of 0 is a real timeout; only a negative value, the default, means none.
    if (options.timeoutMs >= 0)
        timeout = options.exact ? owner->scheduleExactTimeout(options.timeoutMs)
                                : owner->scheduleTimeout(options.timeoutMs, this);
    owner->entered(name);
}

void Leaf::exitState() {
    if (options.timeoutMs >= 0) owner->cancelTimeout(timeout);
    if (nullConfig) owner->popNullConfig();
    owner->note(name + "<");
}

int Leaf::handleTrigger() { return owner->dispatchFrom(this) ? 1 : OMLeafState::handleTrigger(); }

Composite::Composite(Chart* owner, std::string name, OMState* parent, StateOptions options)
    : OMOrState(parent), owner(owner), name(std::move(name)), options(options) {}

void Composite::enterDefault() {
    enterState();
    if (defaultSubstate) defaultSubstate->enterDefault();
}

void Composite::enterState() {
    OMOrState::enterState();
    owner->note(name + ">");
    if (nullConfig) owner->pushNullConfig();
    owner->entered(name);
}

void Composite::exitState() {
    // Taken before the base class exits the active substate. A composite substate with the history
    // option does the same during its own exit, which gives deep history.
    if (options.history) history = activeSubstate_;
    OMOrState::exitState();
    if (nullConfig) owner->popNullConfig();
    owner->note(name + "<");
}

void Composite::enterHistory() {
    if (!history) return;
    // The default entry is bypassed, so the active substate is set by hand. Calling enterHistory
    // on it then restores the deeper levels, such as High below Fast.
    activeSubstate_ = history;
    history->enterState();
    history->enterHistory();
}

int Composite::handleTrigger() { return owner->dispatchFrom(this) ? 1 : OMOrState::handleTrigger(); }

Final::Final(Chart* owner, std::string name, OMState* parent, OMComponentState* root)
    : OMFinalState(owner, parent, root, "ROOT.final"), owner(owner), name(std::move(name)) {}

void Final::enterState() {
    OMFinalState::enterState();
    owner->note(name + ">");
}

void Final::exitState() { owner->note(name + "<"); }

void Root::enterDefault() {
    enterState();
    if (defaultSubstate) defaultSubstate->enterDefault();
}

int Root::handleTrigger() { return owner->dispatchFrom(this) ? 1 : 0; }

Chart::Chart(OMThread* thread) : OMReactive(thread), root(new Root(this)) {
    setRootState(root);
    states_.push_back(root);
}

Chart::~Chart() {
    for (OMState* s : states_) {
        if (auto* l = dynamic_cast<Leaf*>(s)) cancelTimeout(l->timeout);
    }
    // A second loop, because forgetTimeout walks all of states_ and must not meet a state already
    // deleted.
    for (OMState* s : states_) delete s;
    deleted.fetch_add(1);
}

Leaf* Chart::leaf(const std::string& name, OMState* parent, StateOptions options) {
    auto* s = new Leaf(this, name, parent ? parent : root, root, options);
    states_.push_back(s);
    return s;
}

Composite* Chart::composite(const std::string& name, OMState* parent, StateOptions options) {
    auto* s = new Composite(this, name, parent ? parent : root, options);
    states_.push_back(s);
    return s;
}

Final* Chart::finalState(const std::string& name, OMState* parent) {
    auto* s = new Final(this, name, parent ? parent : root, root);
    states_.push_back(s);
    root->finalState = s;
    return s;
}

// A parent other than the root must be a Composite, since the cast is unchecked.
void Chart::setDefault(OMState* parent, OMState* substate) {
    if (parent == root)
        root->defaultSubstate = substate;
    else
        static_cast<Composite*>(parent)->defaultSubstate = substate;
}

void Chart::on(int16_t trigger, OMState* source, OMState* target, OMState* exitFrom, bool toHistory) {
    transitions_.push_back(Transition{trigger, source, exitFrom ? exitFrom : source, target, toHistory, {}, {}});
    // The flag makes entry push and exit pop a null configuration. Set it while the state is
    // inactive, or the exit pops what no entry pushed.
    if (trigger == OMNullEventId) {
        if (auto* l = dynamic_cast<Leaf*>(source)) l->nullConfig = true;
        if (auto* c = dynamic_cast<Composite*>(source)) c->nullConfig = true;
    }
}

bool Chart::forgetTimeout(OMTimeout* timeout) {
    for (OMState* s : states_) {
        auto* l = dynamic_cast<Leaf*>(s);
        if (l && l->timeout == timeout) {
            l->timeout = nullptr;
            return true;
        }
    }
    return false;
}

void Chart::onEventNotConsumed(IExfEvent* event, int reason) { notConsumed.emplace_back(event->getId(), reason); }

void Chart::entered(const std::string& name) {
    if (onEnter) onEnter(*this, name);
}

bool Chart::dispatchFrom(OMState* state) {
    IExfEvent* event = getCurrentEvent();
    lastThreadId = platform::Thread::currentId();
    for (Transition& t : transitions_) {
        if (t.source != state || !event->isTypeOf(t.trigger)) continue;
        // The first matching trigger decides; its guard may refuse.
        if (t.trigger == OMTimeoutEventId) {
            // Timeouts share one event id, so only the pointer tells whether this one belongs to
            // the leaf being asked.
            auto* l = dynamic_cast<Leaf*>(state);
            if (!l || event != l->timeout) return false;
        }
        if (t.guard && !t.guard(*this)) return false;
        if (t.trigger == OMNullEventId) ++nullDispatches;
        // Recorded before the action runs, so an action that blocks or stops the thread already
        // has its event's value in the list.
        if (auto* ev = dynamic_cast<Ev*>(event)) values.push_back(ev->value);
        t.exitFrom->exitState();
        if (t.action) t.action(*this);
        if (t.toHistory && t.target->getHistory()) {
            t.target->enterState();
            t.target->enterHistory();
        } else {
            t.target->enterDefault();
        }
        return true;
    }
    return false;
}

std::string Chart::activeLeafName() const {
    OMState* leaf = root->getActiveLeaf();
    if (auto* l = dynamic_cast<Leaf*>(leaf)) return l->name;
    if (auto* f = dynamic_cast<Final*>(leaf)) return f->name;
    return "";
}

std::string Chart::takeLog() {
    std::string out;
    for (const std::string& e : log_) out += (out.empty() ? "" : " ") + e;
    log_.clear();
    return out;
}

}  // namespace chart

}  // namespace framework_tests
