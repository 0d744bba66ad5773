// Threads and queues: order, stopping, events across threads, taking back the
// events of a deleted object, self-ending threads, the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/exf.h"
#include "framework/omhandlecloser.h"
#include "framework/ommainthread.h"
#include "framework/omosfactory.h"
#include "framework/omthread.h"
#include "framework/omthreadmanager.h"
#include "platform/eventflag.h"
#include "platform/thread.h"
#include "support/frameworkharness.h"
#include "testchart.h"
#include "testevents.h"

namespace framework_tests {

using chart::Chart;
using chart::Ev;

namespace {

using namespace chart::events;

// One state that records the value of every evValue.
std::unique_ptr<Chart> recorder(OMThread* thread) {
    // Runs the default entry on the calling thread and then clears its log. Each evValue re-enters
    // Idle and appends its value to values, so that list shows what was dispatched and in which
    // order.
    auto c = std::make_unique<Chart>(thread);
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evValue, idle, idle);
    c->startBehavior();
    c->takeLog();
    return c;
}

class ThreadTest : public ::testing::Test {
protected:
    testsupport::FrameworkHarness fw;
};

TEST_F(ThreadTest, EventsQueuedBeforeTheLoopRunsAreDispatchedInOrder) {
    auto* worker = new OMThread("worker", 0, 0, 100, true);
    auto c = recorder(worker);
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(c->send(new Ev(evValue, i)));
    // The thread has not been started, so all 150 events have to wait in its queue.
    worker->start();
    fw.drain();
    ASSERT_EQ(c->values.size(), 150u);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(c->values[i], i);
    EXPECT_EQ(c->lastThreadId, worker->getOsThreadId());
    EXPECT_NE(c->lastThreadId, platform::Thread::currentId());
}

TEST_F(ThreadTest, EventsFromManyThreadsReachTheObjectOnItsThreadInSenderOrder) {
    auto* worker = new OMThread("worker");
    worker->start();
    auto c = recorder(worker);
    constexpr int kSenders = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            // The value encodes sender and position: with 500 events each, 1203 is event 203 of
            // sender 2.
            for (int i = 0; i < kEach; ++i) c->send(new Ev(evValue, s * kEach + i));
        });
    }
    // Joined first, so that all 2000 events are sent before drain waits for them.
    for (auto& t : senders) t.join();
    fw.drain();
    ASSERT_EQ(c->values.size(), static_cast<size_t>(kSenders * kEach));
    // Senders may interleave, so the order is checked per sender. Starting at -1 lets position 0
    // pass the greater-than test.
    std::vector<int> last(kSenders, -1);
    for (int v : c->values) {
        EXPECT_GT(v % kEach, last[v / kEach]);
        last[v / kEach] = v % kEach;
    }
    EXPECT_EQ(c->lastThreadId, worker->getOsThreadId());
    EXPECT_EQ(Ev::live.load(), 0);
}

TEST_F(ThreadTest, StoppedThreadReleasesQueuedEventsAndDestroysItself) {
    auto* worker = new OMThread("worker");
    auto c = recorder(worker);
    for (int i = 0; i < 3; ++i) c->send(new Ev(evValue, i));
    // Fetched before the thread runs, because the worker may have destroyed itself by the time its
    // end is awaited.
    OMOSHandle* handle = worker->getOsHandle();
    worker->stopDispatching();
    c->send(new Ev(evValue, 3));  // behind the first end-thread event
    worker->start();
    EXPECT_TRUE(OMOSFactory::instance()->waitForThreadEnd(handle, 10000));
    // The three events sent before the stop are not dispatched either; all four are released, as
    // the live count shows.
    EXPECT_TRUE(c->values.empty());
    EXPECT_EQ(Ev::live.load(), 0);
    EXPECT_FALSE(OMThreadManager::instance()->isRegistered(worker));
}

TEST_F(ThreadTest, DeletedObjectsQueuedEventsAreTakenBack) {
    auto* worker = new OMThread("worker");
    auto c = std::make_unique<Chart>(worker);
    auto* first = c->leaf("First");
    auto* second = c->leaf("Second");
    c->setDefault(c->root, first);
    c->on(OMNullEventId, first, second);  // the start-behaviour event gets queued
    c->on(evValue, second, second);
    c->startBehavior();
    for (int i = 0; i < 5; ++i) c->send(new Ev(evValue, i));
    // Deletes the chart while its five events and its start event are still queued. An event left
    // behind would later be dispatched to a deleted object.
    c.reset();
    // A second object on the same thread shows that the queue still works after the removal: its
    // 42 arrives.
    auto other = recorder(worker);
    other->send(new Ev(evValue, 42));
    worker->start();
    fw.drain();
    EXPECT_EQ(Ev::live.load(), 0);
    EXPECT_EQ(other->values, std::vector<int>{42});
}

TEST_F(ThreadTest, ObjectDeletedFromAnotherThreadWhileItsThreadIsBusy) {
    auto* worker = new OMThread("worker");
    worker->start();
    platform::EventFlag inHandler, proceed;
    // Keeps the worker busy while the other object's events wait behind it.
    auto blocker = std::make_unique<Chart>(worker);
    auto* idle = blocker->leaf("Idle");
    blocker->setDefault(blocker->root, idle);
    blocker->on(evValue, idle, idle);
    blocker->last().action = [&](Chart&) {
        inHandler.signal();
        proceed.wait();
    };
    blocker->startBehavior();
    auto target = recorder(worker);
    blocker->send(new Ev(evValue));
    for (int i = 0; i < 20; ++i) target->send(new Ev(evValue, i));
    // From here the worker sits in blocker's action, so none of target's 20 events, queued behind
    // it, can have started when target is deleted.
    inHandler.wait();
    target.reset();  // from the test thread, while the worker dispatches
    // Must come after the deletion, or the worker could go on to target's events before they are
    // taken back.
    proceed.signal();
    fw.drain();
    EXPECT_EQ(Ev::live.load(), 0);
    EXPECT_EQ(blocker->values.size(), 1u);
}

TEST_F(ThreadTest, TakingBackFromAnotherThreadWaitsForTheObjectsDispatchToEnd) {
    auto* worker = new OMThread("worker");
    worker->start();
    platform::EventFlag inHandler, proceed, cancelling;
    std::atomic<bool> handlerEnded{false};
    auto target = recorder(worker);
    bool first = true;  // the later events reach the handler only when taking back failed
    target->last().action = [&](Chart&) {
        if (!first) return;
        first = false;
        inHandler.signal();
        proceed.wait();
        handlerEnded.store(true);
    };
    target->send(new Ev(evValue, 1));
    for (int i = 2; i < 6; ++i) target->send(new Ev(evValue, i));
    inHandler.wait();
    bool endedFirst = false;
    std::thread canceller([&] {
        // Signalled just before the call, so the test thread lets the handler go only once the
        // canceller is about to take the events back.
        cancelling.signal();
        worker->cancelEvents(target.get());
        // Read straight after cancelEvents returns: true means the call waited for the running
        // handler. The test thread reads the plain bool only after join.
        endedFirst = handlerEnded.load();
    });
    cancelling.wait();
    proceed.signal();
    canceller.join();
    EXPECT_TRUE(endedFirst);
    fw.drain();
    // Those of the later events that were still queued were taken back, the
    // others dispatched; every one was released.
    ASSERT_FALSE(target->values.empty());
    // Event 1 was already in its handler when the cancel began, so it is recorded whatever happens
    // to events 2 to 5.
    EXPECT_EQ(target->values.front(), 1);
    EXPECT_EQ(Ev::live.load(), 0);
}

TEST_F(ThreadTest, AskingToTerminateAnObjectThatOwnsItsThreadEndsTheThread) {
    auto* worker = new OMThread("worker");
    auto c = std::make_unique<Chart>(worker);
    c->setThread(nullptr, false);
    // Passing true makes the chart the owner of its thread, which is what lets setShouldTerminate
    // end the worker.
    c->setThread(worker, true);
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evStop, idle, idle);
    c->last().action = [](Chart& self) { self.setShouldTerminate(); };
    c->startBehavior();
    OMOSHandle* handle = worker->getOsHandle();
    worker->start();
    c->send(new Ev(evStop));
    EXPECT_TRUE(OMOSFactory::instance()->waitForThreadEnd(handle, 10000));
    EXPECT_FALSE(OMThreadManager::instance()->isRegistered(worker));
    EXPECT_TRUE(c->isTerminating());
}

TEST_F(ThreadTest, EventTakenBackWhileQueuedIsReleasedWithoutReachingItsDestination) {
    auto* worker = new OMThread("worker");
    auto c = recorder(worker);
    auto* taken = new Ev(evValue, 1);
    c->send(taken);
    c->send(new Ev(evValue, 2));
    // The worker has not started, so the event is still queued and its pointer valid; on a running
    // thread it could already have been released.
    worker->cancelEvent(taken);
    worker->start();
    fw.drain();
    EXPECT_EQ(c->values, std::vector<int>{2});
    EXPECT_EQ(Ev::live.load(), 0);
}

TEST_F(ThreadTest, EndingOtherThreadsFromARegisteredThreadReturnsThatThread) {
    auto* worker = new OMThread("worker");
    auto* other = new OMThread("other");
    other->start();
    OMOSHandle* otherHandle = other->getOsHandle();
    auto c = recorder(worker);
    OMThread* returned = nullptr;
    c->on(evStop, c->root->getActiveLeaf(), c->root->getActiveLeaf());
    c->last().action = [&](Chart&) {
        // Called inside worker's dispatch, so worker is the registered thread that gets returned,
        // while other is made to end.
        returned = OMThreadManager::instance()->endOtherThreads(OMHandleCloser::getHandleCloser()->getCloserThread());
    };
    worker->start();
    c->send(new Ev(evStop));
    fw.drain();
    EXPECT_EQ(returned, worker);
    EXPECT_TRUE(worker->isAccepting());  // neither stopped nor waited for
    EXPECT_TRUE(OMOSFactory::instance()->waitForThreadEnd(otherHandle, 10000));
    EXPECT_TRUE(EXF::isEnding());
}

TEST_F(ThreadTest, HandleCloserKeepsItsFirstCallback) {
    OMHandleCloser* closer = OMHandleCloser::getHandleCloser();
    ASSERT_NE(closer, nullptr);
    // The empty callback would close nothing; getting the same closer back shows that no second
    // one was made for it.
    EXPECT_EQ(OMHandleCloser::instance([](OMOSHandle*) {}), closer);
    // Handles still reach the closer and are closed once their threads ended.
    auto* worker = new OMThread("worker");
    OMOSHandle* handle = worker->getOsHandle();
    worker->start();
    worker->stopDispatching();
    EXPECT_TRUE(OMOSFactory::instance()->waitForThreadEnd(handle, 10000));
    fw.drain();
}

TEST_F(ThreadTest, RegisteringTwiceKeepsOneEntry) {
    auto* worker = new OMThread("worker");
    OMThreadManager::instance()->registerThread(worker);
    int count = 0;
    // The comparison adds 1 for each entry that is this worker, so a duplicate would give 2.
    OMThreadManager::instance()->getThreads().forEach([&](OMThread* t) { count += t == worker; });
    EXPECT_EQ(count, 1);
}

TEST_F(ThreadTest, DestroyingAStartedThreadFromOutsideStopsAndDeletesIt) {
    auto* worker = new OMThread("worker");
    auto c = recorder(worker);
    worker->start();
    c->send(new Ev(evValue, 1));
    // Without this wait the stop could come before event 1 is dispatched, and values could stay
    // empty.
    fw.drain();
    worker->destroyThread();
    EXPECT_FALSE(OMThreadManager::instance()->isRegistered(worker));
    EXPECT_EQ(c->values, std::vector<int>{1});
}

TEST_F(ThreadTest, ThreadStuckInAHandlerIsAbandonedNotKilled) {
    auto* worker = new OMThread("worker");
    worker->start();
    platform::EventFlag inHandler, proceed;
    // Held by a raw pointer and deleted only at the end, once the worker has left the handler that
    // uses the chart and the two flags.
    auto* c = new Chart(worker);
    auto* idle = c->leaf("Idle");
    c->setDefault(c->root, idle);
    c->on(evValue, idle, idle);
    c->last().action = [&](Chart&) {
        inHandler.signal();
        proceed.wait();
    };
    c->startBehavior();
    c->send(new Ev(evValue));
    inHandler.wait();
    // The handler is blocked on proceed, so a wait of 0 cannot see the thread end.
    EXPECT_FALSE(worker->stopAndWaitForEnd(0));
    worker->abandon();
    EXPECT_TRUE(worker->isAbandoned());
    // Taken while the handler still blocks, so worker surely exists; after proceed is signalled it
    // may end at any moment.
    OMOSHandle* handle = worker->getOsHandle();
    proceed.signal();
    // It finishes its event, sees the end request and leaves by itself.
    EXPECT_TRUE(OMOSFactory::instance()->waitForThreadEnd(handle, 10000));
    delete c;
}

TEST(MainThread, NoneBeforeInitialisation) {
    EXPECT_EQ(OMMainThread::instance(false), nullptr);
    testsupport::FrameworkHarness fw;
    OMThread* mainThread = OMMainThread::instance(false);
    ASSERT_NE(mainThread, nullptr);
    EXPECT_EQ(mainThread->getOsThreadId(), platform::Thread::currentId());
    fw.end();
    EXPECT_EQ(OMMainThread::instance(false), nullptr);
}

TEST(MainThread, EventsSentBeforeStartAreDispatchedInOrderOnMainThread) {
    testsupport::FrameworkHarness fw;
    auto c = recorder(nullptr);
    for (int i = 0; i < 120; ++i) c->send(new Ev(evValue, i));
    // With true, the main thread's loop runs on another thread and start returns, so the events
    // are handled under an id other than the caller's.
    EXF::start(true, 0);
    fw.drain();
    ASSERT_EQ(c->values.size(), 120u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(c->values[i], i);
    EXPECT_NE(c->lastThreadId, platform::Thread::currentId());
    EXPECT_EQ(c->lastThreadId, OMMainThread::instance(false)->getOsThreadId());
    fw.end();
    c.reset();
    // Built again, the main thread wraps the calling thread once more.
    testsupport::FrameworkHarness again;
    EXPECT_EQ(OMMainThread::instance(false)->getOsThreadId(), platform::Thread::currentId());
    auto d = recorder(nullptr);
    d->send(new Ev(evValue, 7));
    again.drain();
    EXPECT_EQ(d->values, std::vector<int>{7});
}

TEST(MainThread, StartWithoutForkReturnsWhenTheLoopEnds) {
    testsupport::FrameworkHarness fw;
    auto c = recorder(nullptr);
    c->on(evStop, c->root->getActiveLeaf(), c->root->getActiveLeaf());
    c->last().action = [](Chart&) { OMMainThread::instance(false)->stopDispatching(); };
    c->send(new Ev(evValue, 1));
    c->send(new Ev(evStop));
    c->send(new Ev(evValue, 2));  // released: the thread no longer accepts events
    // With false, the loop runs on the calling thread and start returns only after
    // stopDispatching, so no drain is needed before the checks.
    EXF::start(false, 0);
    // The 0 is the default value of the evStop event, recorded before its action stops the loop; 2
    // is absent because that event was never dispatched.
    EXPECT_EQ(c->values, (std::vector<int>{1, 0}));
    EXPECT_EQ(Ev::live.load(), 0);
}

}  // namespace

}  // namespace framework_tests
