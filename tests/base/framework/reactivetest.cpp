// Reactive objects: null transitions and their runaway guard, run to
// completion, re-entrant dispatch, termination and deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/ommainthread.h"
#include "framework/omtypedevent.h"
#include "framework/omwaitingevent.h"
#include "mmu/ceventpool.h"
#include "mmu/poolregistry.h"
#include "support/frameworkharness.h"
#include "testchart.h"
#include "testevents.h"

namespace framework_tests {

using chart::Chart;
using chart::Ev;

namespace {

using namespace chart::events;

// A fixture outlives the locals of its test body, so charts built on the stack are destroyed while
// the harness still stands.
class ReactiveTest : public ::testing::Test {
protected:
    testsupport::FrameworkHarness fw;
};

// Searches again one character after each hit, so overlapping matches count too: "aa" in "aaa"
// gives 2.
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

TEST_F(ReactiveTest, NullTransitionsRunAfterTheTriggeringEvent) {
    Chart c;
    auto* idle = c.leaf("Idle");
    auto* a = c.leaf("A");
    auto* b = c.leaf("B");
    auto* end = c.leaf("End");
    c.setDefault(c.root, idle);
    c.on(evGo, idle, a);
    // Neither of the next two transitions waits for an event. One evGo therefore carries the
    // object from Idle through A and B to End, with two null dispatches on the way.
    c.on(OMNullEventId, a, b);
    c.on(OMNullEventId, b, end);
    c.startBehavior();
    // Drops the "Idle>" of the default entry, so that the comparison below sees just what evGo
    // caused.
    c.takeLog();
    c.send(new Ev(evGo));
    fw.drain();
    EXPECT_EQ(c.takeLog(), "Idle< A> A< B> B< End>");
    EXPECT_EQ(c.nullDispatches, 2);
    EXPECT_EQ(c.getNullConfigCount(), 0);
}

TEST_F(ReactiveTest, NullTransitionRunawayStopsAfterExactlyOneHundredSteps) {
    Chart c;
    auto* idle = c.leaf("Idle");
    auto* loop = c.leaf("Loop");
    c.setDefault(c.root, idle);
    c.on(evGo, idle, loop);
    // The target is the source itself, so each step makes the next null transition due and the
    // chain would never end without the guard.
    c.on(OMNullEventId, loop, loop);
    c.on(evStop, loop, idle);
    c.startBehavior();
    // Capturing has to begin before the drain, because the message is written while the events are
    // being dispatched.
    testing::internal::CaptureStderr();
    c.send(new Ev(evGo));
    fw.drain();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.nullDispatches, OMReactive::kMaxNullSteps);
    EXPECT_EQ(countOf(err, "Exception - Infinite Loop of null transitions found\n"), 1);
    // Stopping the runaway must also clear the pending count. A remainder would make the object
    // look as if it still had a null transition to run.
    EXPECT_EQ(c.getNullConfigCount(), 0);
    // The object stays usable.
    c.send(new Ev(evStop));
    fw.drain();
    EXPECT_EQ(c.activeLeafName(), "Idle");
}

TEST_F(ReactiveTest, DefaultEntryWithNullTransitionRunsItOnTheObjectsThread) {
    Chart c;
    auto* first = c.leaf("First");
    auto* second = c.leaf("Second");
    c.setDefault(c.root, first);
    c.on(OMNullEventId, first, second);
    // The start enters First and goes no further. The null transition stays counted as one pending
    // configuration until the drain runs it.
    EXPECT_TRUE(c.startBehavior());
    EXPECT_EQ(c.takeLog(), "First>");
    EXPECT_EQ(c.getNullConfigCount(), 1);
    fw.drain();
    EXPECT_EQ(c.takeLog(), "First< Second>");
    EXPECT_TRUE(c.notConsumed.empty());  // the start-behaviour event counts as consumed
}

TEST_F(ReactiveTest, NullConfigCounterGuardsBothEnds) {
    Chart c;
    testing::internal::CaptureStderr();
    // The count is 0 here, so this pop is refused with the underflow message and leaves it at 0.
    // The 65535 pushes then reach the upper limit exactly, and the one push after the loop is
    // refused with the overflow message.
    c.popNullConfig();
    for (int i = 0; i < 65535; ++i) c.pushNullConfig();
    c.pushNullConfig();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.getNullConfigCount(), 65535);
    EXPECT_EQ(err,
              "underflow in OMReactive less then 0 Null Configs\n"
              "overflow in OMReactive too many active Null Configs\n");
}

TEST_F(ReactiveTest, EventSentFromAnEntryActionIsHandledAfterTheCurrentStep) {
    Chart c;
    auto* idle = c.leaf("Idle");
    auto* a = c.leaf("A");
    auto* b = c.leaf("B");
    c.setDefault(c.root, idle);
    c.on(evGo, idle, a);
    c.on(evNext, a, b);
    c.onEnter = [](Chart& self, const std::string& name) {
        if (name == "A") {
            // Runs while evGo is still being handled. The send just queues evNext, which is why
            // "sent" appears in the log before "A<".
            self.send(new Ev(evNext));
            self.note("sent");
        }
    };
    c.startBehavior();
    c.takeLog();
    c.send(new Ev(evGo));
    fw.drain();
    EXPECT_EQ(c.takeLog(), "Idle< A> sent A< B>");
}

TEST_F(ReactiveTest, ReentrantDispatchIsRefusedWithReasonZero) {
    Chart c;
    auto* idle = c.leaf("Idle");
    auto* a = c.leaf("A");
    c.setDefault(c.root, idle);
    c.on(evGo, idle, a);
    // Starts at a value other than 0, so that the 0 expected later can come from nowhere but the
    // nested call.
    int nested = -1;
    // last() means the transition added most recently, so the action has to be set before another
    // one is added.
    c.last().action = [&](Chart& self) {
        Ev inner(evNext);
        // Calls the dispatcher directly from inside a running transition. The inner event is
        // refused and reported with reason 0, while the outer transition still completes and
        // reaches A.
        nested = self.takeEvent(&inner);
    };
    c.startBehavior();
    c.send(new Ev(evGo));
    fw.drain();
    EXPECT_EQ(nested, 0);
    ASSERT_EQ(c.notConsumed.size(), 1u);
    EXPECT_EQ(c.notConsumed[0], std::make_pair(int16_t{evNext}, 0));
    EXPECT_EQ(c.activeLeafName(), "A");
}

TEST_F(ReactiveTest, TerminatedObjectRefusesSendsReleasesQueuedEventsAndIsDeleted) {
    // The counter is shared by the whole process, so the test compares with its value at the
    // start.
    const int deletedBefore = Chart::deleted.load();
    auto* c = new Chart();
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evGo, idle, idle);
    c->startBehavior();
    c->send(new Ev(evGo, 1));
    c->send(new Ev(evGo, 2));
    c->terminate();
    // Lives on the stack: a refused send has to leave the event with the caller, since the
    // framework could not delete this one.
    Ev refused(evGo);
    EXPECT_FALSE(c->send(&refused));
    fw.drain();
    EXPECT_EQ(Chart::deleted.load(), deletedBefore + 1);
    // An absolute count, which holds if no other Ev is alive. Both queued events must have been
    // released for it to be 1.
    EXPECT_EQ(Ev::live.load(), 1);  // only the refused one, still the caller's
}

// An object that keeps an event of its own and deletes it when it goes.
class KeepsItsEvent : public Chart {
public:
    // With deletion after consumption switched off, the event stays the property of this object
    // and can be sent without being lost.
    KeepsItsEvent() : kept(new Ev(evPing)) { kept->setDeleteAfterConsume(false); }
    ~KeepsItsEvent() override {
        // Has to come before the delete, or the queue would keep a pointer to a freed event. The
        // base class destructor runs later than this body and would be too late.
        withdrawEvent(kept);
        delete kept;
    }
    Ev* kept;
};

TEST_F(ReactiveTest, AKeptEventLeavesTheQueueBeforeItsOwnerDeletesIt) {
    const int liveBefore = Ev::live.load();
    auto* c = new KeepsItsEvent();
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evGo, idle, idle);
    c->startBehavior();
    fw.drain();
    ASSERT_TRUE(c->send(c->kept));
    ASSERT_TRUE(c->send(new Ev(evGo, 1)));
    // Both still wait: the object's own cancelling must not meet the deleted event, nor the loop.
    delete c;
    fw.drain();
    // The baseline was taken before the object was built, so equality means that both the kept
    // event and the queued evGo are gone.
    EXPECT_EQ(Ev::live.load(), liveBefore);
}

TEST_F(ReactiveTest, AskingToTerminateInATransitionEndsTheObjectAfterThatDispatch) {
    const int deletedBefore = Chart::deleted.load();
    auto* c = new Chart();
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evStop, idle, idle);
    // Sets no more than a request. The object has to survive until the dispatch that is running
    // this action has finished.
    c->last().action = [](Chart& self) { self.setShouldTerminate(); };
    c->startBehavior();
    c->send(new Ev(evStop, 1));
    c->send(new Ev(evStop, 2));  // queued behind: released undispatched
    fw.drain();
    EXPECT_EQ(Chart::deleted.load(), deletedBefore + 1);
    EXPECT_EQ(Ev::live.load(), 0);
}

TEST_F(ReactiveTest, SynchronousDispatchDeletesAnObjectThatAskedToTerminate) {
    const int deletedBefore = Chart::deleted.load();
    auto* c = new Chart();
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evStop, idle, idle);
    c->last().action = [](Chart& self) { self.setShouldTerminate(); };
    c->startBehavior();
    Ev stop(evStop);
    // The object is deleted before this call returns, so c must not be used afterwards. The event
    // is on the stack and can still be examined, and no drain is needed.
    c->dispatchNow(stop);
    EXPECT_TRUE(stop.isSynchronous());
    EXPECT_EQ(Chart::deleted.load(), deletedBefore + 1);
}

TEST_F(ReactiveTest, DispatchNowRunsTheTransitionBeforeReturningAndReleasesTheEvent) {
    Chart c;
    auto* idle = c.leaf("Idle");
    auto* a = c.leaf("A");
    c.setDefault(c.root, idle);
    c.on(evGo, idle, a);
    int seen = 0;
    // The cast holds because the event behind this transition is made as an Ev below.
    c.last().action = [&](Chart& self) { seen = static_cast<Ev*>(self.getCurrentEvent())->value; };
    c.startBehavior();
    const int liveBefore = Ev::live.load();
    // This form builds the event from its arguments, here with the value 7, and the caller never
    // holds it. The live count afterwards shows that it was released.
    c.dispatchNow<Ev>(evGo, 7);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(c.activeLeafName(), "A");
    EXPECT_EQ(Ev::live.load(), liveBefore);
}

TEST_F(ReactiveTest, PostQueuesTheEventAndARefusedPostIsFatalAtTheCallersLine) {
    Chart c;
    auto* idle = c.leaf("Idle");
    auto* a = c.leaf("A");
    c.setDefault(c.root, idle);
    c.on(evGo, idle, a);
    c.startBehavior();
    c.post(new Ev(evGo));
    // Posting does not dispatch: the state changes no earlier than the drain.
    EXPECT_EQ(c.activeLeafName(), "Idle");
    fw.drain();
    EXPECT_EQ(c.activeLeafName(), "A");

    // The statement runs in a child process, so its abort and the object it leaves behind do not
    // touch this test. The pattern demands this file's name and accepts any line number.
    EXPECT_DEATH(
        {
            auto* ended = new Chart();
            ended->terminate();
            ended->post(new Ev(evGo));
        },
        "Assertion failed! \\(framework.defaultconfig.reactivetest:[0-9]+\\)");
}

// A burst of posts makes one event until it is taken; the event carries the arguments of the post
// that made it, and a refusal is reported at the line of that post.
TEST_F(ReactiveTest, AWaitingEventStandsForEveryPostUntilItIsTaken) {
    Chart c;
    auto* idle = c.leaf("Idle");
    c.setDefault(c.root, idle);
    OMWaitingEvent waiting;
    std::vector<int> taken;
    c.on(evPing, idle, idle);
    c.last().action = [&](Chart& self) {
        // Tells the helper that its event has arrived, so that the next post makes a new one.
        waiting.taken();
        taken.push_back(static_cast<Ev*>(self.getCurrentEvent())->value);
    };
    c.startBehavior();
    const int liveBefore = Ev::live.load();
    // Post returns true when it makes an event. The posts of 2 and 3 return false and their values
    // are dropped, so one event is alive and it carries 1. After it is taken, the post of 4 makes
    // a second event.
    EXPECT_TRUE(waiting.post<Ev>(c, evPing, 1));
    EXPECT_FALSE(waiting.post<Ev>(c, evPing, 2));
    EXPECT_FALSE(waiting.post<Ev>(c, evPing, 3));
    EXPECT_EQ(Ev::live.load(), liveBefore + 1);
    EXPECT_TRUE(waiting.isWaiting());
    fw.drain();
    EXPECT_EQ(taken, std::vector<int>{1});
    EXPECT_FALSE(waiting.isWaiting());
    EXPECT_TRUE(waiting.post<Ev>(c, evPing, 4));
    fw.drain();
    EXPECT_EQ(taken, (std::vector<int>{1, 4}));

    // Sent where a refusal is no fault: the refused event is gone and the next send tries anew.
    auto* ending = new Chart();
    ending->terminate();
    OMWaitingEvent sent;
    EXPECT_FALSE(sent.send<Ev>(*ending, evPing));
    EXPECT_FALSE(sent.isWaiting());
    EXPECT_EQ(Ev::live.load(), liveBefore);
    fw.drain();

    EXPECT_DEATH(
        {
            auto* ended = new Chart();
            ended->terminate();
            OMWaitingEvent refused;
            refused.post<Ev>(*ended, evPing);
        },
        "Assertion failed! \\(framework.defaultconfig.reactivetest:[0-9]+\\)");
}

TEST_F(ReactiveTest, ReactiveWithoutThreadRunsOnTheMainThread) {
    Chart c;
    EXPECT_EQ(c.getThread(), OMMainThread::instance(false));
}

// Never sent: the pool of its class is built during static set-up all the same.
class evTestUnsentPooled : public OMTypedEvent<evTestUnsentPooled, 7301, MMU::CEventPool<2>> {};

TEST(TypedEvents, APooledClassHasItsPoolBeforeItsFirstEvent) {
    // The names are read before an instance exists, so the pool cannot owe its registration to a
    // constructor. The count of exactly 1 also rules out a double registration.
    const std::vector<std::string> pools = MMU::listPoolNames();
    EXPECT_EQ(1, std::count(pools.begin(), pools.end(), "evTestUnsentPooled"));
    const evTestUnsentPooled onTheStack;
    EXPECT_TRUE(onTheStack.isTypeOf(7301));
}

}  // namespace

}  // namespace framework_tests
