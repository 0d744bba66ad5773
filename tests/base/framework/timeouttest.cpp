// Timeouts on the framework tick: due times, cancelling, no lost timeouts,
// clock rebase, and a timer manager that can be built again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/exf.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "framework/omosfactory.h"
#include "framework/omselflinkedmemoryallocator.h"
#include "framework/omthread.h"
#include "framework/omtimeout.h"
#include "framework/omtimermanager.h"
#include "support/frameworkharness.h"
#include "testchart.h"
#include "testevents.h"

namespace framework_tests {

using chart::Chart;
using chart::Ev;

namespace {

using namespace chart::events;

// Idle --evGo--> Wait(timeout) --timeout--> Expired; Wait --evStop--> Idle
struct Waiter {
    std::unique_ptr<Chart> c;
    // Builds and starts the chart in one go, so a new Waiter already rests in Idle. The delay does
    // not count yet: it starts when evGo is dispatched and Wait is entered, which is why the tests
    // send evGo and then drain before they advance the tick.
    explicit Waiter(int delayMs, bool exact = false, OMThread* thread = nullptr) : c(std::make_unique<Chart>(thread)) {
        auto* idle = c->leaf("Idle");
        auto* wait = c->leaf("Wait", nullptr, {.timeoutMs = delayMs, .exact = exact});
        auto* expired = c->leaf("Expired");
        c->setDefault(c->root, idle);
        c->on(evGo, idle, wait);
        c->on(OMTimeoutEventId, wait, expired);
        c->on(evStop, wait, idle);
        // Lets a chart arm its timeout again after an expiry; the RealTick tests cycle through
        // this transition by sending evGo from onEnter.
        c->on(evGo, expired, wait);
        c->startBehavior();
    }
    std::string state() const { return c->activeLeafName(); }
};

class TimeoutTest : public ::testing::Test {
protected:
    testsupport::FrameworkHarness fw;
};

// firingTick is the delay divided by the 10 ms tick, rounded up, but at least 1: 25 ms gives 3,
// and 0 ms still waits for tick 1.
struct DueCase {
    int delayMs;
    int firingTick;
};

class TimeoutDueTest : public ::testing::TestWithParam<DueCase> {
protected:
    testsupport::FrameworkHarness fw;
};

TEST_P(TimeoutDueTest, FiresOnTheFirstTickAtOrPastItsDueTime) {
    const DueCase tc = GetParam();
    Waiter w(tc.delayMs);
    w.c->send(new Ev(evGo));
    fw.drain();
    // Checks the ticks before the due one, so an early expiry fails as well as a late one. With
    // firingTick 3 it covers ticks 1 and 2; with firingTick 1 it does not run.
    for (int tick = 1; tick < tc.firingTick; ++tick) {
        fw.advance(1);
        ASSERT_EQ(w.state(), "Wait") << "tick " << tick;
    }
    fw.advance(1);
    EXPECT_EQ(w.state(), "Expired");
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
}

// The delays sit on both sides of a tick boundary: 10 is due exactly on tick 1, 11 has just missed
// it and needs tick 2, and 30 again lands exactly on tick 3.
INSTANTIATE_TEST_SUITE_P(TenMsTick, TimeoutDueTest,
                         ::testing::Values(DueCase{0, 1}, DueCase{1, 1}, DueCase{10, 1}, DueCase{11, 2}, DueCase{25, 3},
                                           DueCase{30, 3}, DueCase{1000, 100}),
                         [](const ::testing::TestParamInfo<DueCase>& info) {
                             // Test names must be unique within a suite, so two cases may not
                             // share a delay.
                             return "Delay" + std::to_string(info.param.delayMs) + "Ms";
                         });

TEST_F(TimeoutTest, TimeoutsWithTheSameDueTimeFireOnTheSameTick) {
    Waiter a(20), b(20);
    a.c->send(new Ev(evGo));
    b.c->send(new Ev(evGo));
    fw.drain();
    fw.advance(1);
    EXPECT_EQ(a.state(), "Wait");
    fw.advance(1);
    EXPECT_EQ(a.state(), "Expired");
    EXPECT_EQ(b.state(), "Expired");
}

TEST_F(TimeoutTest, CancelledInTheHeapIsNeverDispatched) {
    // Due on tick 3; the cancel comes after tick 1, while the timeout is still in the heap.
    Waiter w(25);
    w.c->send(new Ev(evGo));
    fw.drain();
    fw.advance(1);
    w.c->send(new Ev(evStop));
    fw.drain();
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 1);  // stays until due, without destination
    fw.advance(5);
    EXPECT_EQ(w.state(), "Idle");
    // Idle has no transition on the timeout event, so a wrong dispatch would leave the state alone
    // and show up here instead.
    EXPECT_TRUE(w.c->notConsumed.empty());
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
}

TEST_F(TimeoutTest, ExactTimeoutOnTheManualTickFiresOnTheTickAndCancels) {
    // Time stays the test's: an exact timeout waits for the tick like any other.
    Waiter fired(5, true), cancelled(5, true);
    fired.c->send(new Ev(evGo));
    cancelled.c->send(new Ev(evGo));
    fw.drain();
    cancelled.c->send(new Ev(evStop));
    fw.drain();
    EXPECT_EQ(fired.state(), "Wait");
    fw.advance(1);
    EXPECT_EQ(fired.state(), "Expired");
    EXPECT_EQ(cancelled.state(), "Idle");
    EXPECT_TRUE(cancelled.c->notConsumed.empty());
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
}

TEST_F(TimeoutTest, CancelledWhileQueuedIsReleasedUndispatched) {
    Waiter w(10);
    w.c->send(new Ev(evGo));
    fw.drain();
    // Runs the tick without the drain that fw.advance brings along, which leaves the expired
    // timeout in the queue for the cancel to catch.
    fw.tick().advance(1);  // due: now waits in the main thread's queue
    // May live on the stack because dispatchNow handles it in place; events passed to send are
    // created with new.
    Ev stop(evStop);
    w.c->dispatchNow(stop);  // leaves Wait before the timeout is dispatched
    fw.drain();
    EXPECT_EQ(w.state(), "Idle");
    EXPECT_TRUE(w.c->notConsumed.empty());
}

// The heap starts with room for 100 timeouts, so 150 pending at once make it grow. The capacity
// check is a lower bound and leaves the size of the growth step open.
TEST_F(TimeoutTest, NoTimeoutIsLostBeyondTheInitialCapacity) {
    std::vector<std::unique_ptr<Waiter>> waiters;
    for (int i = 0; i < 150; ++i) waiters.push_back(std::make_unique<Waiter>(50));
    // Capturing begins after the charts are built, so the empty output speaks for the arming of
    // the timeouts alone.
    testing::internal::CaptureStderr();
    for (auto& w : waiters) w->c->send(new Ev(evGo));
    fw.drain();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 150);
    EXPECT_GE(OMTimerManager::instance()->getCapacity(), 150);
    fw.advance(5);
    for (auto& w : waiters) EXPECT_EQ(w->state(), "Expired");
}

// A cancelled timeout still takes a heap place. With 100 places taken and one of them cancelled,
// the next start must drop that one first: 100 - 1 + 1 leaves the count at 100 and the capacity
// unchanged.
TEST_F(TimeoutTest, FullHeapPurgesCancelledTimeoutsBeforeGrowing) {
    std::vector<std::unique_ptr<Waiter>> waiters;
    for (int i = 0; i < 101; ++i) waiters.push_back(std::make_unique<Waiter>(50));
    for (int i = 0; i < 100; ++i) waiters[i]->c->send(new Ev(evGo));
    fw.drain();
    waiters[0]->c->send(new Ev(evStop));  // one of the 100 cancelled
    fw.drain();
    // Has to come after the cancel has been drained; otherwise the full heap holds nothing to
    // purge and would have to grow.
    waiters[100]->c->send(new Ev(evGo));
    fw.drain();
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 100);
    EXPECT_EQ(OMTimerManager::instance()->getCapacity(), 100);
    fw.advance(5);
    EXPECT_EQ(waiters[100]->state(), "Expired");
    EXPECT_EQ(waiters[0]->state(), "Idle");
}

TEST_F(TimeoutTest, ClockRebaseKeepsOrderAndRemainingDelays) {
    // A delay just below the largest signed 32-bit value brings the clock to the edge where it has
    // to be rebased.
    Waiter jump(0x7FFFFFF0);
    jump.c->send(new Ev(evGo));
    fw.drain();
    // Jumps straight to the due time; reaching it in 10 ms ticks would take over 200 million of
    // them.
    OMTimerManager::instance()->advanceToNextTimeout();
    fw.drain();
    ASSERT_EQ(jump.state(), "Expired");
    ASSERT_EQ(OMTimerManager::instance()->getElapsedTime(), 0x7FFFFFF0u);
    Waiter late(50), early(30);
    late.c->send(new Ev(evGo));
    early.c->send(new Ev(evGo));
    fw.drain();
    fw.advance(2);  // the clock passes 0x7FFFFFFF here
    // Without a rebase the clock would read 0x7FFFFFF0 + 20 = 0x80000004 here. The due times must
    // shift by the same amount as the clock, so that the 30 ms timeout still fires on tick 3 and
    // the 50 ms one on tick 5.
    EXPECT_LT(OMTimerManager::instance()->getElapsedTime(), 0x80000000u);
    EXPECT_EQ(early.state(), "Wait");
    fw.advance(1);
    EXPECT_EQ(early.state(), "Expired");
    EXPECT_EQ(late.state(), "Wait");
    fw.advance(1);
    EXPECT_EQ(late.state(), "Wait");
    fw.advance(1);
    EXPECT_EQ(late.state(), "Expired");
}

// Covers both places where a timeout can be when its chart is destroyed: the 20 ms one is still in
// the heap, the 10 ms one has left it for the queue.
TEST_F(TimeoutTest, DeletedObjectTakesBackItsPendingAndQueuedTimeouts) {
    auto pending = std::make_unique<Waiter>(20);
    auto queued = std::make_unique<Waiter>(10);
    pending->c->send(new Ev(evGo));
    queued->c->send(new Ev(evGo));
    fw.drain();
    fw.tick().advance(1);  // queued's timeout now waits in the queue
    pending.reset();
    queued.reset();
    // Passes the 20 ms due time and drains the queue, so a timeout left in either place would
    // reach a destroyed chart.
    fw.advance(3);
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
}

TEST_F(TimeoutTest, TimeoutsComeFromPoolChunks) {
    auto* pool = OMSelfLinkedMemoryAllocator<OMTimeout, 0>::instance();
    // Read here instead of assumed to be 100, because the pool is shared by the whole process and
    // an earlier test may have extended it.
    const int blocksBefore = pool->getBlockCount();
    EXPECT_GE(blocksBefore, 100);
    EXPECT_EQ(blocksBefore % 100, 0);
    std::vector<std::unique_ptr<Waiter>> waiters;
    // One timeout more than the pool has blocks, all pending together, forces exactly one further
    // chunk of 100.
    for (int i = 0; i < blocksBefore + 1; ++i) waiters.push_back(std::make_unique<Waiter>(50));
    for (auto& w : waiters) w->c->send(new Ev(evGo));
    fw.drain();
    EXPECT_EQ(pool->getBlockCount(), blocksBefore + 100);
    fw.advance(5);
    // Expired timeouts go back to the pool, while the added chunk stays in it.
    EXPECT_EQ(pool->getFreeCount(), pool->getBlockCount());
}

TEST_F(TimeoutTest, FrameworkEndedTicksNoMore) {
    fw.advance(2);
    EXPECT_EQ(OMTimerManager::instance()->getElapsedTime(), 20u);
    // From here on a tick must not move the clock: two ticks gave 20 ms, and three more would have
    // made it 50.
    EXF::setEnding();
    fw.advance(3);
    EXPECT_EQ(OMTimerManager::instance()->getElapsedTime(), 20u);
}

TEST(TimerManagerLifecycle, StoppedTimerManagerCanBeBuiltAgain) {
    {
        testsupport::FrameworkHarness fw;
        fw.advance(3);
        EXPECT_FALSE(OMTimerManager::initializeTimerManager(10, 100, true));  // already initialised
    }
    EXPECT_FALSE(OMTimerManager::instance()->isInitialized());
    testsupport::FrameworkHarness fw;
    EXPECT_TRUE(fw.tick().isRunning());
    // The new run starts from 0, not from the 30 ms that the first one reached.
    EXPECT_EQ(OMTimerManager::instance()->getElapsedTime(), 0u);
    Waiter w(10);
    w.c->send(new Ev(evGo));
    fw.drain();
    fw.advance(1);
    EXPECT_EQ(w.state(), "Expired");
}

TEST(TimerManagerLifecycle, ZeroTickAndCountMeanHundred) {
    // Both zeros are replaced by 100: the tick becomes 100 ms and the heap gets 100 places.
    testsupport::FrameworkHarness fw(0, 0);
    EXPECT_EQ(fw.tick().periodMs(), 100u);
    EXPECT_EQ(OMTimerManager::instance()->getTick(), 100);
    EXPECT_EQ(OMTimerManager::instance()->getCapacity(), 100);
}

// A tick that began before the end runs on while the threads end: the end stops
// the timers before any thread ends and deletes itself, so a timeout that comes
// due then is not sent through an object whose thread is gone.
TEST(FrameworkEnd, StopsTheTimersBeforeTheThreadsEnd) {
    testsupport::FrameworkHarness fw;
    auto* worker = new OMThread("worker");
    worker->start();
    Waiter onWorker(10, false, worker);
    onWorker.c->send(new Ev(evGo));
    fw.drain();
    ASSERT_EQ(onWorker.state(), "Wait");
    // Fetched while the worker still exists. The thread object deletes itself at its end, so the
    // handler below can wait on this handle but no longer ask the worker.
    OMOSHandle* workerEnd = worker->getOsHandle();
    // On the forked main thread, which the end stops after the worker: once
    // the worker has ended, the tick comes.
    Chart late;
    auto* idle = late.leaf("Idle");
    late.setDefault(late.root, idle);
    // A transition from idle to itself gives evGo a place to run the action that is set through
    // last().
    late.on(evGo, idle, idle);
    bool workerEnded = false;
    // Set on the main thread and polled on the test's thread, hence atomic; workerEnded is read
    // only after fw.end() has returned.
    std::atomic<bool> waiting{false};
    late.last().action = [&](Chart&) {
        waiting = true;
        workerEnded = OMOSFactory::instance()->waitForThreadEnd(workerEnd, 10000);
        // Plays the late tick by hand. At 10 ms it would bring the timeout of onWorker due, so the
        // timers must already be stopped: the clock stays at 0 and the chart stays in Wait.
        OMTimerManager::tickCallback(OMTimerManager::instance());
    };
    late.startBehavior();
    EXF::start(true, 0);
    late.send(new Ev(evGo));
    // The end must find the main thread in that handler, or it drops the event unhandled.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!waiting && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    ASSERT_TRUE(waiting);
    fw.end();
    EXPECT_TRUE(workerEnded);
    EXPECT_EQ(onWorker.state(), "Wait");
    EXPECT_EQ(OMTimerManager::instance()->getPendingCount(), 0);
    EXPECT_EQ(OMTimerManager::instance()->getElapsedTime(), 0u);
}

// Counts which kind of timer the framework asks for. The real-time request goes on to the
// platform's tick timer, so the tick still works through this factory.
class CountingFactory : public IExfTickTimerFactory {
public:
    OMOSTimer* createRealTimeTimer(int32_t tickMs, OMTickCallback callback, void* parameter) override {
        ++realTime;
        return OMOSFactory::instance()->createTickTimer(tickMs, callback, parameter);
    }
    OMOSTimer* createSimulatedTimer(OMTickCallback, void*) override {
        ++simulated;
        return nullptr;
    }
    int realTime = 0;
    int simulated = 0;
};

TEST(TickTimerFactory, InstalledBeforeInitialisationDrivesTheTick) {
    // Without the harness, which keeps the factory of the program's start.
    CountingFactory factory;
    // The hook takes a factory before initialisation and then holds it: the second call is
    // refused, even with null, and the first factory stays in place.
    ASSERT_TRUE(EXF::setTickTimerFactory(&factory));
    EXPECT_FALSE(EXF::setTickTimerFactory(nullptr));
    platform::ManualTick tick;
    // Installed before initialisation, so that the timer the factory requests there is already
    // this manual tick.
    tick.install();
    EXF::initialize(10, 100, true);
    EXPECT_EQ(EXF::getTickTimerFactory(), &factory);
    EXPECT_EQ(factory.realTime, 1);
    EXPECT_TRUE(tick.isRunning());
    tick.advance(2);
    EXPECT_EQ(OMTimerManager::instance()->getElapsedTime(), 20u);
    EXF::end();
    tick.uninstall();
    // The factory is a local of this test, so the end has to let go of the pointer before the test
    // returns.
    EXPECT_EQ(EXF::getTickTimerFactory(), nullptr);
}

TEST(TickTimerFactory, InitialisationWithoutFactoryClosesTheHook) {
    testsupport::FrameworkHarness fw;
    CountingFactory factory;
    EXPECT_FALSE(EXF::setTickTimerFactory(&factory));
    EXPECT_EQ(EXF::getTickTimerFactory(), nullptr);
}

}  // namespace

namespace {

// The production path: the periodic tick on its own thread and the main loop
// on "mainThread", with timeouts firing and being cancelled concurrently.
TEST(RealTick, DrivesTimeoutsOnTheForkedMainThread) {
    // An installed manual tick would take the place of the real one, and no timeout would fire by
    // itself.
    ASSERT_EQ(platform::ManualTick::installed(), nullptr);
    EXF::initialize(10, 100, true);
    platform::EventFlag done;
    int expirations = 0;
    Waiter cycling(1);
    cycling.c->onEnter = [&](Chart& self, const std::string& state) {
        if (state != "Expired") return;
        // The first evGo comes from the test and the handler sends four more, which makes five
        // expiries before done is signalled.
        if (++expirations < 5)
            self.send(new Ev(evGo));
        else
            done.signal();
    };
    Waiter cancelled(5);
    EXF::start(true, 0);
    cycling.c->send(new Ev(evGo));
    // Even steps arm and odd steps cancel, ending with a stop at i = 199. The final state is not
    // asserted: a timeout may fire between the two, and Expired has no transition on evStop.
    for (int i = 0; i < 200; ++i) cancelled.c->send(new Ev(i % 2 == 0 ? evGo : evStop));
    EXPECT_EQ(done.wait(10000), platform::EventFlag::kSignalled);
    EXF::end();
    EXPECT_EQ(expirations, 5);
    // Checked while the charts are still alive: the end itself must free the events left in the
    // queues.
    EXPECT_EQ(Ev::live.load(), 0);
}

// On the wall-clock tick an exact timeout does not wait for the next tick:
// with a tick of a minute every expiry comes before the first tick. Those
// cancelled in between are released; one pending at the end is freed.
TEST(RealTick, ExactTimeoutsFireBetweenTicks) {
    ASSERT_EQ(platform::ManualTick::installed(), nullptr);
    EXF::initialize(60000, 100, true);
    platform::EventFlag done;
    int expirations = 0;
    // Starts at 1 so that the 0 expected below can only come from the handler.
    uint32_t clockAtExpiry = 1;
    Waiter cycling(5, true);
    cycling.c->onEnter = [&](Chart& self, const std::string& state) {
        if (state != "Expired") return;
        clockAtExpiry = OMTimerManager::instance()->getElapsedTime();
        if (++expirations < 5)
            self.send(new Ev(evGo));
        else
            done.signal();
    };
    Waiter cancelled(1, true);
    // Its delay of a minute outlasts the test, so it is still in Wait when the framework ends.
    Waiter pending(60000, true);
    EXF::start(true, 0);
    cycling.c->send(new Ev(evGo));
    pending.c->send(new Ev(evGo));
    for (int i = 0; i < 200; ++i) cancelled.c->send(new Ev(i % 2 == 0 ? evGo : evStop));
    EXPECT_EQ(done.wait(30000), platform::EventFlag::kSignalled);
    EXF::end();
    EXPECT_EQ(expirations, 5);
    EXPECT_EQ(clockAtExpiry, 0u);
    EXPECT_EQ(pending.state(), "Wait");
    EXPECT_EQ(Ev::live.load(), 0);
}

}  // namespace

}  // namespace framework_tests
