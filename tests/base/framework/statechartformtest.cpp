// The declarative statechart form: transitions exit up to the least common
// ancestor and enter down to the target, history, guards in table order,
// internal and completion transitions, timeouts owned by states and members,
// state names, and typed events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtimeout.h"
#include "framework/omtimeouthandle.h"
#include "framework/omtimermanager.h"
#include "framework/omtypedevent.h"
#include "support/frameworkharness.h"

namespace framework_tests {

// Named: the names must not meet those of the other tests of a unity batch.
namespace formtest {

// Counting starts at 1, which leaves 0 as the id of no event here. The ids must stay distinct,
// because they tell the event classes apart.
enum : int16_t { evGo_id = 1, evFaster_id, evUp_id, evStop_id, evResume_id, evFinish_id, evPing_id, evSet_id };

// Each id yields a class of its own, so a transition can name its event by type and no class has
// to be written by hand.
template <int16_t Id>
class Ev : public OMTypedEvent<Ev<Id>, Id> {};
using evGo = Ev<evGo_id>;
using evFaster = Ev<evFaster_id>;
using evUp = Ev<evUp_id>;
using evStop = Ev<evStop_id>;
using evResume = Ev<evResume_id>;
using evFinish = Ev<evFinish_id>;
using evPing = Ev<evPing_id>;

class evSet : public OMTypedEvent<evSet, evSet_id> {
public:
    // The one event here with a payload. Guards and actions that take an evSet reference can read
    // the value without a cast.
    explicit evSet(int value) : value(value) {}
    int value;
};

// Idle | Running(history){ Slow | Fast(history){ Low | High } } | Done(final),
// the statechart of the hand-written table helper in the declarative form.
class Machine : public OMReactive {
public:
    // None is tagged to no state. It is the value handed to getCurrentTag as the answer for when
    // nothing is current.
    enum EState { None, Idle, Slow, Low, High, Done };

    Machine() {
        // Makes an entry or exit action that notes a fixed text. The closure keeps the bare
        // pointer, which is sound for the string literals passed below but would not be for a
        // temporary string.
        auto log = [this](const char* text) { return [this, text](Machine&) { note(text); }; };
        // No default state is named anywhere: the first child declared under a parent is the one
        // entered by default, so Idle for the root, Slow for Running and Low for Fast. Reordering
        // these declarations changes the behaviour.
        auto idle = chart.leaf("Idle").tag(Idle).entry(log("Idle>")).exit(log("Idle<"));
        auto running = chart.orState("Running").history().entry(log("Running>")).exit(log("Running<"));
        auto slow = chart.leaf("Slow", running).tag(Slow).entry(log("Slow>")).exit(log("Slow<"));
        auto fast = chart.orState("Fast", running).history().entry(log("Fast>")).exit(log("Fast<"));
        auto low = chart.leaf("Low", fast).tag(Low).entry(log("Low>")).exit(log("Low<"));
        auto high = chart.leaf("High", fast).tag(High).entry(log("High>")).exit(log("High<"));
        auto done = chart.finalState("Done").tag(Done).entry(log("Done>"));
        // The target is a composite, so entry goes on down to its default leaf: "Running> Slow>".
        chart.on<evGo>(idle).to(running);
        chart.on<evFaster>(slow).to(fast);
        chart.on<evUp>(low).to(high);
        chart.on<evStop>(running).to(idle);
        chart.on<evResume>(idle).toHistory(running);
        chart.on<evFinish>(idle).to(done);
        // evPing is handled at two levels. In Slow the inner transition wins and Slow is
        // re-entered; in Low or High the event climbs to Running and leads to Idle.
        chart.on<evPing>(slow).to(slow);
        chart.on<evPing>(running).to(idle);
        setRootState(chart.getRoot());
    }
    // The chart is a member and is destroyed before the base class destructor runs, so the base
    // must let go of the root state first.
    ~Machine() override { setRootState(nullptr); }

    // Keeps the id and not the pointer, because the event may be released before the test looks at
    // the list.
    void onEventNotConsumed(IExfEvent* event, int reason) override { notConsumed.emplace_back(event->getId(), reason); }
    void note(const std::string& text) { log += (log.empty() ? "" : " ") + text; }
    // Empties the log as it reads it, so each call returns what happened since the one before.
    std::string takeLog() { return std::exchange(log, std::string()); }
    std::string leaf() const { return chart.getCurrentStateName(""); }

    OMStatechartOf<Machine> chart{this, "Machine"};
    std::string log;
    std::vector<std::pair<int16_t, int>> notConsumed;
};

struct Case {
    const char* name;
    std::vector<int16_t> events;
    const char* log;  // after the default entry
    const char* leaf;
};

// An id without a case of its own yields an evPing. That includes evSet_id, whose event needs a
// value and cannot be made from an id alone.
IExfEvent* make(int16_t id) {
    switch (id) {
        case evGo_id:
            return new evGo;
        case evFaster_id:
            return new evFaster;
        case evUp_id:
            return new evUp;
        case evStop_id:
            return new evStop;
        case evResume_id:
            return new evResume;
        case evFinish_id:
            return new evFinish;
        default:
            return new evPing;
    }
}

class StatechartFormTest : public ::testing::TestWithParam<Case> {
protected:
    testsupport::FrameworkHarness fw;
};

TEST_P(StatechartFormTest, DispatchesAsTheHandWrittenTable) {
    const Case& tc = GetParam();
    Machine m;
    ASSERT_TRUE(m.startBehavior());
    EXPECT_EQ(m.takeLog(), "Idle>");
    // All events are queued before the first is handled, so the case also checks that they are
    // dispatched in the order sent.
    for (int16_t id : tc.events) ASSERT_TRUE(m.send(make(id)));
    fw.drain();
    EXPECT_EQ(m.takeLog(), tc.log);
    EXPECT_EQ(m.leaf(), tc.leaf);
    // Each event of a case must find a transition; one that is ignored fails here even when the
    // log matches.
    EXPECT_TRUE(m.notConsumed.empty());
}

// In the deep history case evStop leaves from High, and evResume then enters Running, Fast and
// High without passing through Slow or Low. With nothing stored, the same transition falls back to
// Slow. The case names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Machine, StatechartFormTest,
    ::testing::Values(
        Case{"EnterCompositeOutermostFirst", {evGo_id}, "Idle< Running> Slow>", "Slow"},
        Case{"NestedDefaultEntry", {evGo_id, evFaster_id}, "Idle< Running> Slow> Slow< Fast> Low>", "Low"},
        Case{"ExitInnermostFirst",
             {evGo_id, evFaster_id, evUp_id, evStop_id},
             "Idle< Running> Slow> Slow< Fast> Low> Low< High> High< Fast< Running< Idle>",
             "Idle"},
        Case{"DeepHistoryRestoresInnermost",
             {evGo_id, evFaster_id, evUp_id, evStop_id, evResume_id},
             "Idle< Running> Slow> Slow< Fast> Low> Low< High> High< Fast< Running< Idle> Idle< Running> Fast> High>",
             "High"},
        Case{"HistoryWithoutStoreEntersDefault", {evResume_id}, "Idle< Running> Slow>", "Slow"},
        Case{"InnerStateTakesPrecedence", {evGo_id, evPing_id}, "Idle< Running> Slow> Slow< Slow>", "Slow"},
        Case{"OuterStateHandlesWhatInnerDoesNot",
             {evGo_id, evFaster_id, evPing_id},
             "Idle< Running> Slow> Slow< Fast> Low> Low< Fast< Running< Idle>",
             "Idle"},
        Case{"FinalState", {evFinish_id}, "Idle< Done>", "Done"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The tests below take no Case, so they need a fixture without a parameter.
class StatechartForm : public ::testing::Test {
protected:
    testsupport::FrameworkHarness fw;
};

TEST_F(StatechartForm, StatesAreFoundByTheirNames) {
    Machine m;
    EXPECT_EQ(m.chart.getRoot()->getName(), "Machine_ROOT");
    ASSERT_NE(m.chart.find("Machine_Fast"), nullptr);
    // The name with the chart's prefix and the bare name lead to the same state.
    EXPECT_EQ(m.chart.find("Machine_Fast"), m.chart.find("Fast"));
    EXPECT_STREQ(m.chart.find("Fast")->getStateName(), "Fast");
    EXPECT_EQ(m.chart.find("Machine_Nothing"), nullptr);
    // Before the start nothing is current.
    EXPECT_EQ(m.chart.getCurrentTag(Machine::None), Machine::None);
    m.startBehavior();
    EXPECT_EQ(m.chart.getCurrentTag(Machine::None), Machine::Idle);
    m.send(new evGo);
    fw.drain();
    EXPECT_EQ(m.chart.getCurrentTag(Machine::None), Machine::Slow);
    // A composite counts as active while a leaf inside it is current. Fast is a sibling of the
    // current leaf Slow and is not.
    EXPECT_TRUE(m.chart.find("Running")->isActive());
    EXPECT_FALSE(m.chart.find("Fast")->isActive());
}

TEST_F(StatechartForm, UnhandledEventClimbsToTheRootAndIsNotConsumed) {
    Machine m;
    m.startBehavior();
    m.send(new evUp);
    fw.drain();
    ASSERT_EQ(m.notConsumed.size(), 1u);
    // evUp has a transition on Low alone. From Idle it finds none up to the root and is reported
    // with reason 1.
    EXPECT_EQ(m.notConsumed[0], std::make_pair(int16_t{evUp_id}, 1));
    EXPECT_FALSE(m.chart.getRoot()->isCompleted());
    m.send(new evFinish);
    fw.drain();
    // The root is completed once its final state Done has been entered; the unhandled event before
    // did not change that.
    EXPECT_TRUE(m.chart.getRoot()->isCompleted());
}

// Guards, internal transitions, typed actions, completion transitions and a
// state's own timeout.
class Counter : public OMReactive {
public:
    enum EState { None, Off, On, Checked, Waiting, Expired };

    Counter() {
        auto off = chart.leaf("Off").tag(Off);
        auto on = chart.orState("On").entry([](Counter& c) { c.trace.push_back("On>"); });
        // The tag On sits on this leaf and not on the composite of that name, so state() == On
        // means that Counting is current.
        auto counting = chart.leaf("Counting", on).tag(On).exit([](Counter& c) { c.trace.push_back("Counting<"); });
        auto checked = chart.leaf("Checked", on).tag(Checked);
        // Passes the method and not its result, so the delay is computed anew at each entry.
        auto waiting = chart.leaf("Waiting").tag(Waiting).timeout(&Counter::delayMs);
        auto expired = chart.leaf("Expired").tag(Expired);
        chart.on<evGo>(off).to(on);
        // Tried in order: the first whose guard holds is taken.
        chart.on<evSet>(counting).guard([](Counter&, evSet& e) { return e.value < 0; }).to(off);
        // Without a target the transition is internal: the action runs, and no exit or entry
        // action does.
        chart.on<evSet>(counting).guard(&Counter::isSmall).action(&Counter::add);
        // Reached when the two guards above have failed, so for values of 10 or more. It replaces
        // the sum where the row above adds to it.
        chart.on<evSet>(counting)
            .guard([](Counter& c) { return c.sum >= 0; })
            .action([](Counter& c, evSet& e) { c.sum = e.value; })
            .to(checked);
        // Checked is a leaf and complete as soon as it is entered, so it is left again without
        // another event.
        chart.completion(checked).action([](Counter& c) { ++c.completions; }).to(counting);
        chart.on<evStop>(on).to(waiting);
        chart.onTimeout(waiting).action([](Counter& c) { ++c.timeouts; }).to(expired);
        // A transition to itself leaves and re-enters Waiting, which restarts its timeout.
        chart.on<evGo>(waiting).to(waiting);
        chart.on<evGo>(expired).to(waiting);
        setRootState(chart.getRoot());
    }
    ~Counter() override { setRootState(nullptr); }

    EState state() const { return static_cast<EState>(chart.getCurrentTag(None)); }
    bool isSmall(evSet& e) { return e.value < 10; }
    void add(evSet& e) { sum += e.value; }
    int32_t delayMs() { return delay; }

    OMStatechartOf<Counter> chart{this, "Counter"};
    std::vector<std::string> trace;
    int sum = 0;
    int completions = 0;
    int timeouts = 0;
    // In these tests advance(1) covers a delay of 10, so 20 expires on the second step.
    int32_t delay = 20;
};

TEST_F(StatechartForm, GuardsAreTriedInTableOrderAndInternalTransitionsStay) {
    Counter c;
    c.startBehavior();
    c.send(new evGo);
    c.send(new evSet(3));
    c.send(new evSet(4));
    fw.drain();
    EXPECT_EQ(c.state(), Counter::On);
    // Both values are below 10, so they are added: 3 + 4 = 7.
    EXPECT_EQ(c.sum, 7);
    // Internal: neither On nor Counting was left.
    EXPECT_EQ(c.trace, std::vector<std::string>{"On>"});
    // 12 fails the first two guards and the third holds, because the sum is 7. The sum becomes 12
    // and not 19. Counting is left once, while On is not entered again, because Checked lies
    // inside it.
    c.send(new evSet(12));
    fw.drain();
    // Checked's completion transition took it back to Counting at once.
    EXPECT_EQ(c.sum, 12);
    EXPECT_EQ(c.completions, 1);
    EXPECT_EQ(c.state(), Counter::On);
    EXPECT_EQ(c.trace, (std::vector<std::string>{"On>", "Counting<"}));
    EXPECT_EQ(c.getNullConfigCount(), 0);
    // -1 would pass the isSmall guard too. The row that leads to Off stands first and wins.
    c.send(new evSet(-1));
    fw.drain();
    EXPECT_EQ(c.state(), Counter::Off);
}

TEST_F(StatechartForm, StateTimeoutFiresOnlyForTheEntryThatScheduledIt) {
    Counter c;
    c.startBehavior();
    c.send(new evGo);
    c.send(new evStop);
    fw.drain();
    ASSERT_EQ(c.state(), Counter::Waiting);
    OMTimeoutHandle* handle = c.chart.find("Waiting")->getTimeout();
    ASSERT_TRUE(handle->isPending());
    OMTimeout* first = handle->get();
    fw.advance(1);
    // Re-entered: the first timeout was cancelled on exit and a new one scheduled.
    c.send(new evGo);
    fw.drain();
    EXPECT_NE(handle->get(), first);
    // Two steps have now passed since the first entry, when the first timeout would have been due,
    // but just one since the re-entry. The new timeout is due on the next step.
    fw.advance(1);
    EXPECT_EQ(c.state(), Counter::Waiting);
    EXPECT_EQ(c.timeouts, 0);
    fw.advance(1);
    EXPECT_EQ(c.state(), Counter::Expired);
    EXPECT_EQ(c.timeouts, 1);
    // The timeout arrived and went: the handle holds none.
    EXPECT_FALSE(handle->isPending());
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
}

TEST_F(StatechartForm, StateTimeoutDelayIsAskedAtEachEntry) {
    Counter c;
    c.startBehavior();
    // Set after the start but before Waiting is entered, which is early enough, since the delay is
    // read on entry. Three steps cover 30 of the 40 and the fourth ends it.
    c.delay = 40;
    c.send(new evGo);
    c.send(new evStop);
    fw.drain();
    fw.advance(3);
    EXPECT_EQ(c.state(), Counter::Waiting);
    fw.advance(1);
    EXPECT_EQ(c.state(), Counter::Expired);
}

// A completion transition of the default state runs on the object's thread
// after the start, as a null transition.
class Starter : public OMReactive {
public:
    Starter() {
        auto first = chart.leaf("First");
        auto second = chart.leaf("Second");
        chart.completion(first).to(second);
        setRootState(chart.getRoot());
    }
    ~Starter() override { setRootState(nullptr); }
    OMStatechartOf<Starter> chart{this, "Starter"};
};

TEST_F(StatechartForm, CompletionOfTheDefaultStateRunsAfterTheStart) {
    Starter s;
    s.startBehavior();
    EXPECT_STREQ(s.chart.getCurrentStateName("none"), "First");
    // The start stops in First with one completion transition pending, and the drain takes it.
    EXPECT_EQ(s.getNullConfigCount(), 1);
    fw.drain();
    EXPECT_STREQ(s.chart.getCurrentStateName("none"), "Second");
    EXPECT_EQ(s.getNullConfigCount(), 0);
}

// The transition primitive on states of the form, from the outside.
TEST_F(StatechartForm, TransitionPrimitiveExitsToTheCommonAncestor) {
    Machine m;
    m.startBehavior();
    m.send(new evGo);
    m.send(new evFaster);
    fw.drain();
    m.takeLog();
    OMState* low = m.chart.find("Low")->getState();
    OMState* slow = m.chart.find("Slow")->getState();
    OMState* running = m.chart.find("Running")->getState();
    EXPECT_EQ(OMTransition::leastCommonAncestor(low, slow), running);
    // The ancestor of a state and itself is its parent. This is what makes a self transition leave
    // the state and enter it again.
    EXPECT_EQ(OMTransition::leastCommonAncestor(running, running), m.chart.getRoot());
    // Called directly, with no event and no drain. The action runs after the exits and before the
    // entries.
    OMTransition::take(low, slow, false, [&m]() { m.note("action"); });
    EXPECT_EQ(m.takeLog(), "Low< Fast< action Slow>");
    // To an ancestor: it is left and entered again.
    OMTransition::take(slow, running, false, [&m]() { m.note("action"); });
    EXPECT_EQ(m.takeLog(), "Slow< Running< action Running> Slow>");
}

// A member handle: scheduled, recognised, cancelled and forgotten by itself.
class Holder : public OMReactive {
public:
    Holder() {
        auto idle = chart.leaf("Idle");
        // Binds the transition to this one handle. A timeout of the other handle finds no
        // transition in the chart.
        chart.onTimeout(handle, idle).action([](Holder& h) { ++h.fired; });
        setRootState(chart.getRoot());
    }
    ~Holder() override { setRootState(nullptr); }
    OMStatechartOf<Holder> chart{this, "Holder"};
    // The handles are declared after the chart and are therefore destroyed before it, and both go
    // before the base class part of the object.
    OMTimeoutHandle handle{this};
    OMTimeoutHandle other{this};
    int fired = 0;
};

TEST_F(StatechartForm, TimeoutHandleKnowsItsOwnTimeout) {
    Holder h;
    h.startBehavior();
    ASSERT_TRUE(h.handle.schedule(10));
    OMTimeout* first = h.handle.get();
    // A second schedule cancels the first.
    ASSERT_TRUE(h.handle.schedule(10));
    EXPECT_NE(h.handle.get(), first);
    // Reads the first timeout after its cancellation, so cancelling must not delete it on the
    // spot.
    EXPECT_TRUE(first->isCancelled());
    ASSERT_TRUE(h.other.schedule(10));
    fw.advance(1);
    // Only the handle's own timeout is taken; the other one is not consumed
    // and, released, forgets itself.
    EXPECT_EQ(h.fired, 1);
    EXPECT_FALSE(h.handle.isPending());
    EXPECT_FALSE(h.other.isPending());
    ASSERT_TRUE(h.other.schedule(10));
    h.other.cancel();
    EXPECT_FALSE(h.other.isPending());
    EXPECT_FALSE(h.forgetTimeout(nullptr));
    // Goes past the time at which the cancelled timeout was due. The count stays at 1 and the
    // timer manager holds nothing.
    fw.advance(2);
    EXPECT_EQ(h.fired, 1);
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
}

TEST_F(StatechartForm, GoingHandleCancelsItsTimeout) {
    auto* h = new Holder();
    h->startBehavior();
    h->other.schedule(10);
    OMTimeout* pending = h->other.get();
    // The object finds the handle that holds this timeout and clears it. The null pointer in the
    // test before matches none and gives false.
    EXPECT_TRUE(h->forgetTimeout(pending));
    EXPECT_FALSE(h->other.isPending());
    h->handle.schedule(10);
    pending = h->handle.get();
    // The handle goes with its object and cancels what it had scheduled. Advancing past the due
    // time must then deliver nothing to the deleted object.
    delete h;
    EXPECT_TRUE(pending->isCancelled());
    fw.advance(2);
}

TEST(TypedEvent, CarriesItsIdAndPayload) {
    // Held by the base class, so the id, the type check and the deletion all have to work without
    // knowing evSet.
    std::unique_ptr<OMEvent> set(new evSet(5));
    EXPECT_EQ(set->getId(), evSet_id);
    EXPECT_TRUE(set->isTypeOf(evSet_id));
    EXPECT_FALSE(set->isTypeOf(evGo_id));
    EXPECT_FALSE(set->isTypeOf(0));
    EXPECT_TRUE(set->getDeleteAfterConsume());
    EXPECT_EQ(evSet::kId, evSet_id);
    EXPECT_EQ(static_cast<evSet*>(set.get())->value, 5);
}

}  // namespace formtest

}  // namespace framework_tests
