// Statechart mechanics: default entry, exit and entry order, history, the
// search for a transition from the innermost state outwards, final states.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/frameworkharness.h"
#include "testchart.h"
#include "testevents.h"

namespace framework_tests {

using chart::Chart;
using chart::Ev;

namespace {

using namespace chart::events;

// Idle | Running(history){ Slow | Fast(history){ Low | High } } | Done(final)
struct Machine {
    std::unique_ptr<Chart> c = std::make_unique<Chart>();
    // Idle, Running and Done are created without a parent, which Chart takes as its root. A parent
    // has to exist before its children, since they are given its pointer.
    Machine() {
        auto* idle = c->leaf("Idle");
        auto* running = c->composite("Running", nullptr, {.history = true});
        auto* slow = c->leaf("Slow", running);
        auto* fast = c->composite("Fast", running, {.history = true});
        auto* low = c->leaf("Low", fast);
        auto* high = c->leaf("High", fast);
        auto* done = c->finalState("Done");
        c->setDefault(c->root, idle);
        c->setDefault(running, slow);
        c->setDefault(fast, low);
        c->on(evGo, idle, running);
        c->on(evFaster, slow, fast);
        c->on(evUp, low, high);
        c->on(evStop, running, idle);
        // Enters Running through its stored history. With nothing stored yet, the same transition
        // falls back to the default entry and ends in Slow.
        c->on(evResume, idle, running, nullptr, true);
        c->on(evFinish, idle, done);
        // evPing has one row on Slow and one on the enclosing Running. In Slow the inner row wins
        // and the state is re-entered; in Low, which has no row for it, the search climbs to
        // Running and ends in Idle.
        c->on(evPing, slow, slow);
        c->on(evPing, running, idle);
    }
};

// One event sequence with its expected trace: a state name followed by > is an entry, by < an
// exit, separated by blanks.
struct Case {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<int16_t> events;
    const char* log;  // after the default entry
    const char* leaf;
};

class StatechartTest : public ::testing::TestWithParam<Case> {
protected:
    testsupport::FrameworkHarness fw;
};

TEST_P(StatechartTest, DispatchesAsGenerated) {
    const Case& tc = GetParam();
    Machine m;
    ASSERT_TRUE(m.c->startBehavior());
    // takeLog also empties the log, so the comparison after the drain sees only what the events
    // caused.
    EXPECT_EQ(m.c->takeLog(), "Idle>");
    for (int16_t id : tc.events) ASSERT_TRUE(m.c->send(new Ev(id)));
    fw.drain();
    EXPECT_EQ(m.c->takeLog(), tc.log);
    EXPECT_EQ(m.c->activeLeafName(), tc.leaf);
    EXPECT_TRUE(m.c->notConsumed.empty());
    EXPECT_EQ(Ev::live.load(), 0);
}

// In DeepHistoryRestoresInnermost, evStop leaves Running while High is active, so Running stores
// Fast and Fast stores High. evResume then enters Running, Fast and High by history, which is why
// neither Slow nor Low appears after the last Idle<.
INSTANTIATE_TEST_SUITE_P(
    Machine, StatechartTest,
    ::testing::Values(
        Case{"EnterCompositeOutermostFirst", {evGo}, "Idle< Running> Slow>", "Slow"},
        Case{"NestedDefaultEntry", {evGo, evFaster}, "Idle< Running> Slow> Slow< Fast> Low>", "Low"},
        Case{"ExitInnermostFirst",
             {evGo, evFaster, evUp, evStop},
             "Idle< Running> Slow> Slow< Fast> Low> Low< High> High< Fast< Running< Idle>",
             "Idle"},
        Case{"DeepHistoryRestoresInnermost",
             {evGo, evFaster, evUp, evStop, evResume},
             "Idle< Running> Slow> Slow< Fast> Low> Low< High> High< Fast< Running< Idle> Idle< Running> Fast> High>",
             "High"},
        Case{"HistoryWithoutStoreEntersDefault", {evResume}, "Idle< Running> Slow>", "Slow"},
        Case{"InnerStateTakesPrecedence", {evGo, evPing}, "Idle< Running> Slow> Slow< Slow>", "Slow"},
        Case{"OuterStateHandlesWhatInnerDoesNot",
             {evGo, evFaster, evPing},
             "Idle< Running> Slow> Slow< Fast> Low> Low< Fast< Running< Idle>",
             "Idle"},
        Case{"FinalState", {evFinish}, "Idle< Done>", "Done"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class StatechartFixture : public ::testing::Test {
protected:
    testsupport::FrameworkHarness fw;
};

TEST_F(StatechartFixture, UnhandledEventClimbsToRootAndIsNotConsumed) {
    Machine m;
    m.c->startBehavior();
    m.c->send(new Ev(evUp));
    fw.drain();
    ASSERT_EQ(m.c->notConsumed.size(), 1u);
    EXPECT_EQ(m.c->notConsumed[0], std::make_pair(int16_t{evUp}, 1));
    EXPECT_EQ(m.c->activeLeafName(), "Idle");
    EXPECT_EQ(Ev::live.load(), 0);
}

TEST_F(StatechartFixture, RootIsCompletedOnlyInItsFinalState) {
    Machine m;
    m.c->startBehavior();
    EXPECT_FALSE(m.c->root->isCompleted());
    m.c->send(new Ev(evFinish));
    fw.drain();
    EXPECT_TRUE(m.c->root->isCompleted());
}

// Without startBehavior no leaf is active, so even evGo, which Idle would handle, is reported as
// not consumed and the leaf name is empty.
TEST_F(StatechartFixture, EventsBeforeStartFindNoActiveState) {
    Machine m;
    m.c->send(new Ev(evGo));
    fw.drain();
    ASSERT_EQ(m.c->notConsumed.size(), 1u);
    EXPECT_EQ(m.c->activeLeafName(), "");
}

TEST_F(StatechartFixture, StartBehaviorEntersDefaultStatesOnce) {
    Machine m;
    EXPECT_TRUE(m.c->startBehavior());
    EXPECT_TRUE(m.c->startBehavior());
    EXPECT_EQ(m.c->takeLog(), "Idle>");
    EXPECT_TRUE(m.c->isBehaviorStarted());
}

TEST_F(StatechartFixture, GuardOfFirstMatchingTriggerDecides) {
    Machine m;
    bool allow = false;
    Chart& c = *m.c;
    c.startBehavior();
    // A guarded transition on Idle listed before nothing else for evStop.
    auto* idle = c.root->getActiveLeaf();
    auto* other = c.leaf("Other");
    c.on(evStop, idle, other);
    // last() is the row just added, so the guard must be set before another call of on. It
    // captures allow by reference, which lets the second evStop pass; the refused first one finds
    // no row further out and lands in notConsumed.
    c.last().guard = [&](Chart&) { return allow; };
    c.send(new Ev(evStop));
    fw.drain();
    EXPECT_EQ(c.activeLeafName(), "Idle");
    ASSERT_EQ(c.notConsumed.size(), 1u);
    allow = true;
    c.send(new Ev(evStop));
    fw.drain();
    EXPECT_EQ(c.activeLeafName(), "Other");
}

}  // namespace

}  // namespace framework_tests
