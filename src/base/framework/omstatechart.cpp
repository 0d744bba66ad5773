/*
 * Runs a table-driven statechart: finds the transition for the owner's current event and carries
 * it out as exit, action and entry. A state tries its own rows through dispatch first and falls
 * back on its framework base when none is taken; the root has no fallback. The composite, leaf and
 * final states call entered after their base's entry, which starts the timeout. The innermost
 * state is published through an atomic pointer for readers on other threads.
 */
#include "framework/omstatechart.h"

#include "framework/omreactive.h"

namespace {

// A state counts as its own ancestor here, so a caller that needs a proper one has to rule out
// equality itself.
bool isAncestorOf(const OMState* ancestor, const OMState* state) {
    for (const OMState* s = state; s != nullptr; s = s->getParent()) {
        if (s == ancestor) return true;
    }
    return false;
}

// Enters the states between ancestor and state, outermost first.
void enterStatesAbove(OMState* ancestor, OMState* state) {
    OMState* parent = state->getParent();
    if (parent == nullptr || parent == ancestor) return;
    // Recursing before entering gives the outermost-first order. For C inside B inside A, with A's
    // parent as ancestor, A is entered, then B; C is left to the caller.
    enterStatesAbove(ancestor, parent);
    parent->enterState();
}

}  // namespace

OMState* OMTransition::leastCommonAncestor(OMState* source, OMState* target) {
    // The innermost proper ancestor of source that is a proper ancestor of target.
    for (OMState* s = source->getParent(); s != nullptr; s = s->getParent()) {
        // When source and target are both S, the search starts at S's parent, so S is left and
        // entered again. When the target is S's parent P, P is skipped and P's own parent is the
        // result.
        if (s != target && isAncestorOf(s, target)) return s;
    }
    return nullptr;
}

void OMTransition::exitBelow(OMState* ancestor, OMState* source) {
    OMState* outermost = source;
    while (outermost->getParent() != nullptr && outermost->getParent() != ancestor) outermost = outermost->getParent();
    // Only the outermost state is called; the active substates leave as part of its exit. With a
    // null ancestor the climb ends at the root.
    outermost->exitState();
}

void OMTransition::enterBelow(OMState* ancestor, OMState* target, bool history) {
    enterStatesAbove(ancestor, target);
    if (history && target->getHistory() != nullptr) {
        // Not enterDefault, which would also enter the default substate before the stored one.
        target->enterState();
        target->enterHistory();
    } else {
        target->enterDefault();
    }
}

OMChartState::OMChartState(OMStatechart* chart, OMState* state, const char* name) : chart_(chart), state_(state) {
    name_ = chart->className_;
    name_ += '_';
    // Taken after the underscore, so the short name is a pointer into the full one: for "CFoo" and
    // "Idle" the offset is 5.
    stateNameOffset_ = name_.size();
    name_ += name;
}

OMChartState::~OMChartState() = default;

void OMChartState::entered() {
    // The entry action comes first, so a delay computed by a callable sees what the action has
    // set.
    if (entry_) entry_();
    if (timeout_) timeout_->schedule(delay_ ? delay_() : 0, exact_);
    if (completion_) chart_->owner_->pushNullConfig();
}

void OMChartState::leaving() {
    if (timeout_) timeout_->cancel();
    // Balances the pushNullConfig made in entered.
    if (completion_) chart_->owner_->popNullConfig();
    if (exit_) exit_();
}

int OMChartState::dispatch() {
    IExfEvent* event = chart_->owner_->getCurrentEvent();
    if (event == nullptr) return 0;
    for (OMChartTransition& t : transitions_) {
        if (!event->isTypeOf(t.trigger)) continue;
        // Timeouts share one event id, so the handle has to confirm that this event is its own. A
        // row without a handle takes no timeout.
        if (t.trigger == OMTimeoutEventId && (t.timeout == nullptr || !t.timeout->is(event))) continue;
        if (t.guard && !t.guard(*event)) continue;
        // The timeout has arrived: leaving the state must not cancel it.
        if (t.timeout != nullptr) t.timeout->take(event);
        if (t.terminates) {
            // With the root as ancestor, everything below it is left in one exit, before the
            // action runs.
            OMTransition::exitBelow(chart_->root_, state_);
            if (t.action) t.action(*event);
            chart_->owner_->setShouldTerminate();
        } else if (t.target == nullptr) {
            if (t.action) t.action(*event);
        } else {
            // take runs the lambda before it returns, between exit and entry, so the captured
            // references are used only during this call.
            OMTransition::take(state_, t.target, t.toHistory, [&t, event]() {
                if (t.action) t.action(*event);
            });
        }
        // A nonzero answer keeps the event from being offered to the parent as well.
        return 1;
    }
    return 0;
}

OMChartRoot::OMChartRoot(OMStatechart* chart, const char* name)
    : OMComponentState(nullptr), OMChartState(chart, this, name) {}

void OMChartRoot::enterDefault() {
    enterState();
    if (default_ != nullptr) default_->enterDefault();
}

int OMChartRoot::handleTrigger() { return dispatch(); }

// A chart without a final state counts as completed at any time.
bool OMChartRoot::isCompleted() const { return final_ == nullptr || final_->isActive(); }

OMChartOrState::OMChartOrState(OMStatechart* chart, OMState* parent, const char* name)
    : OMOrState(parent), OMChartState(chart, this, name) {}

void OMChartOrState::enterDefault() {
    enterState();
    if (default_ != nullptr) default_->enterDefault();
}

void OMChartOrState::enterState() {
    OMOrState::enterState();
    entered();
}

void OMChartOrState::exitState() {
    // Read before the base exit, so the substate kept is the one active on leaving, whatever the
    // base does with the field.
    if (keepsHistory_) history_ = activeSubstate_;
    OMOrState::exitState();
    leaving();
}

void OMChartOrState::enterHistory() {
    if (history_ == nullptr) {
        if (default_ != nullptr) default_->enterDefault();
        return;
    }
    // The stored substate is made active by hand because its default entry is bypassed. The calls
    // below repeat this inside it, which restores nested levels too.
    activeSubstate_ = history_;
    history_->enterState();
    history_->enterHistory();
}

int OMChartOrState::handleTrigger() { return dispatch() != 0 ? 1 : OMOrState::handleTrigger(); }

OMChartLeaf::OMChartLeaf(OMStatechart* chart, OMState* parent, OMComponentState* root, const char* name)
    : OMLeafState(parent, root), OMChartState(chart, this, name) {}

void OMChartLeaf::enterState() {
    OMLeafState::enterState();
    // Published before the entry action, so an action that asks for the current state already gets
    // this one.
    getChart()->setCurrent(this);
    entered();
}

void OMChartLeaf::exitState() { leaving(); }

int OMChartLeaf::handleTrigger() { return dispatch() != 0 ? 1 : OMLeafState::handleTrigger(); }

OMChartFinal::OMChartFinal(OMStatechart* chart, OMReactive* owner, OMState* parent, OMComponentState* root,
                           const char* name)
    : OMFinalState(owner, parent, root, name), OMChartState(chart, this, name) {}

void OMChartFinal::enterState() {
    OMFinalState::enterState();
    getChart()->setCurrent(this);
    entered();
}

int OMChartFinal::handleTrigger() { return dispatch() != 0 ? 1 : OMFinalState::handleTrigger(); }

OMStatechart::OMStatechart(OMReactive* owner, const char* className, const std::type_info* ownerType)
    : owner_(owner), ownerType_(ownerType), className_(className) {
    // Added first and so deleted last by the destructor. The state's constructor reads className_,
    // which the initializer list has already set.
    auto root = std::make_unique<OMChartRoot>(this, "ROOT");
    root_ = root.get();
    states_.push_back(std::move(root));
}

OMStatechart::~OMStatechart() {
    current_.store(nullptr);
    // Innermost first: no state outlives its parent.
    while (!states_.empty()) states_.pop_back();
}

OMChartState* OMStatechart::add(std::unique_ptr<OMChartState> state, OMState* parent) {
    OMChartState* added = state.get();
    if (auto* composite = dynamic_cast<OMChartOrState*>(parent)) {
        // Only the first child becomes the default here; initial() can replace it afterwards.
        if (composite->default_ == nullptr) composite->default_ = added->getState();
    } else if (parent == root_) {
        if (root_->default_ == nullptr) root_->default_ = added->getState();
    }
    if (dynamic_cast<OMChartFinal*>(added) != nullptr) root_->final_ = added->getState();
    states_.push_back(std::move(state));
    return added;
}

int OMStatechart::getCurrentTag(int none) const {
    // Loaded once, so the null test and the use see the same state even if another thread's
    // transition changes it in between.
    const OMChartState* state = getCurrent();
    return state != nullptr ? state->getTag() : none;
}

const char* OMStatechart::getCurrentStateName(const char* none) const {
    const OMChartState* state = getCurrent();
    return state != nullptr ? state->getStateName() : none;
}

OMChartState* OMStatechart::find(const std::string& name) const {
    for (const auto& state : states_) {
        // States are searched in the order they were added, so the first of two equal names is
        // found.
        if (state->getName() == name || name == state->getStateName()) return state.get();
    }
    return nullptr;
}
