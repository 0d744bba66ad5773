// The operating-system adapter, the framework's containers and its memory manager.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "framework/exf.h"
#include "framework/linuxmessagequeue.h"
#include "framework/omevent.h"
#include "framework/omframeworkevents.h"
#include "framework/omheap.h"
#include "framework/ommemorymanager.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "framework/omosmessagequeue.h"
#include "framework/omosmutex.h"
#include "framework/omossemaphore.h"
#include "framework/omostimer.h"
#include "framework/omqueue.h"
#include "framework/omtimeout.h"
#include "framework/omwatchpace.h"
#include "platform/eventflag.h"
#include "platform/thread.h"
#include "support/frameworkharness.h"

namespace framework_tests {

namespace {

TEST(OSAdapter, EventFlagAnswersZeroWhenSignalledAndTimeoutOtherwise) {
    std::unique_ptr<OMOSEventFlag> flag(OMOSFactory::instance()->createEventFlag());
    // A wait of 0 only asks and does not block: 0 means signalled, 258 means timed out.
    EXPECT_EQ(flag->wait(0), 258);
    flag->signal();
    EXPECT_EQ(flag->wait(0), 0);
    EXPECT_EQ(flag->wait(0), 258);  // auto-reset
    flag->signal();
    // A reset takes back a signal that nobody has consumed yet.
    flag->reset();
    EXPECT_EQ(flag->wait(0), 258);
}

TEST(OSAdapter, SemaphoreCountsUpToItsLimit) {
    // Starts with a count of 1 and a limit of 2, so the first wait succeeds without a signal.
    std::unique_ptr<OMOSSemaphore> sem(OMOSFactory::instance()->createSemaphore(0, 1, 2, "s"));
    EXPECT_TRUE(sem->wait(0));
    EXPECT_FALSE(sem->wait(0));
    // The third signal finds the count at its limit and is dropped, so only two of the three waits
    // below succeed.
    for (int i = 0; i < 3; ++i) sem->signal();
    EXPECT_TRUE(sem->wait(0));
    EXPECT_TRUE(sem->wait(0));
    EXPECT_FALSE(sem->wait(0));
}

TEST(OSAdapter, MutexIsReentrant) {
    std::unique_ptr<OMOSMutex> mutex(OMOSFactory::instance()->createMutex());
    mutex->lock();
    mutex->lock();
    mutex->unlock();
    std::atomic<bool> taken{false};
    std::thread other([&] {
        mutex->lock();
        taken = true;
        mutex->unlock();
    });
    // One of the two locks is still held, so the other thread cannot have got in, however far it
    // has come.
    EXPECT_FALSE(taken.load());
    mutex->unlock();
    other.join();
    EXPECT_TRUE(taken.load());
}

// Shared with the thread by pointer, so it has to live until that thread has ended.
struct EntryState {
    platform::EventFlag go;
    std::atomic<int> runs{0};
};

// Counts its start and then blocks until go is signalled, which lets a test look at a thread that
// is certainly still running.
void blockingEntry(void* parameter) {
    auto* st = static_cast<EntryState*>(parameter);
    st->runs.fetch_add(1);
    st->go.wait();
}

TEST(OSAdapter, ThreadRunsOnlyAfterResumeAndItsEndIsObservable) {
    EntryState st;
    OMOSFactory* factory = OMOSFactory::instance();
    // The thread exists from here on and already has its id and handle, but runs its entry only
    // after resume.
    std::unique_ptr<OMOSThread> thread(factory->createThread(&blockingEntry, &st, "adapter", 0));
    OMOSHandle* handle = nullptr;
    // Returns the id and fills in the handle, which the wait further down needs.
    const uint32_t id = thread->getOsHandle(handle);
    EXPECT_EQ(id, thread->getOsThreadId());
    EXPECT_NE(id, factory->getCurrentThreadId());
    EXPECT_FALSE(thread->isRunning());
    thread->resume();
    EXPECT_TRUE(thread->isRunning());
    EXPECT_FALSE(factory->waitForThreadEnd(handle, 0));  // still running: the handle stays open
    st.go.signal();
    // Returns as soon as the thread has ended; the 10 seconds are only an upper limit for a slow
    // machine.
    EXPECT_TRUE(factory->waitForThreadEnd(handle, 10000));  // closes the handle
    EXPECT_EQ(st.runs.load(), 1);
    EXPECT_FALSE(thread->isRunning());
}

TEST(OSAdapter, NeverResumedThreadIsReleasedWithoutRunning) {
    EntryState st;
    { std::unique_ptr<OMOSThread> thread(OMOSFactory::instance()->createThread(&blockingEntry, &st, nullptr, 0)); }
    // The thread object was destroyed at the end of its block without a resume, and the entry
    // function was never called.
    EXPECT_EQ(st.runs.load(), 0);
}

TEST(OSAdapter, NoThreadEndsWhileItWaitsForItself) {
    OMOSFactory* factory = OMOSFactory::instance();
    // A wrapper stands for the thread that creates it, here the test's own, and starts no new one.
    std::unique_ptr<OMOSThread> wrapper(factory->createWrapperThread(0));
    EXPECT_TRUE(wrapper->isCurrentThread());
    EXPECT_TRUE(wrapper->isWrapper());
    OMOSHandle* handle = nullptr;
    wrapper->getOsHandle(handle);
    // With -1 the wait has no time limit; on itself a thread would wait for ever, so it is
    // refused.
    EXPECT_FALSE(factory->waitForThreadEnd(handle, -1));  // at once
    // The refused wait left the handle open, so it has to be closed here.
    factory->closeHandle(handle);
    EXPECT_FALSE(factory->waitForThreadEnd(nullptr, 0));
}

TEST(OSAdapter, MessageQueueWakesAWaiterOnPut) {
    std::unique_ptr<OMOSMessageQueue> queue(OMOSFactory::instance()->createMessageQueue(true, 4));
    int item = 7;
    std::atomic<void*> got{nullptr};
    std::thread waiter([&] {
        // pend only waits until something is there; the item is then taken by get.
        queue->pend();
        got = queue->get();
    });
    EXPECT_TRUE(queue->put(&item, false));
    waiter.join();
    EXPECT_EQ(got.load(), &item);
    EXPECT_TRUE(queue->isEmpty());
}

// A consumer that sleeps on the queue until two items came, which it takes in order.
struct SleepingConsumer {
    // Returns only once the thread is asleep on the queue. The tests rely on this: from that state
    // on, each wake that the queue counts comes from their own puts.
    explicit SleepingConsumer(LinuxMessageQueue& queue)
        : queue(queue), thread([this] {
              auto key = [](void* item) -> const void* { return item; };
              // Written with this-> because the plain name would mean the constructor's parameter,
              // which the lambda does not capture.
              first = this->queue.take(true, key);
              second = this->queue.take(true, key);
              this->queue.endDispatch();
          }) {
        while (!queue.hasSleeper()) std::this_thread::yield();
    }
    LinuxMessageQueue& queue;
    std::atomic<void*> first{nullptr};
    std::atomic<void*> second{nullptr};
    // Declared last, so that it is constructed last: the thread starts at once and writes first
    // and second, which must exist by then.
    std::thread thread;
};

// Inside a WakeBatch, puts store their items but leave the sleeping consumers alone. Two queues
// and a nested batch show that the wakes are held for each queue involved, and until the outermost
// batch ends.
TEST(OSAdapter, MessageQueueWakesItsSleeperOnceAtTheEndOfABatch) {
    LinuxMessageQueue queue(true, 4);
    LinuxMessageQueue other(true, 4);
    SleepingConsumer consumer(queue);
    SleepingConsumer otherConsumer(other);
    int a = 1, b = 2, c = 3, d = 4;
    {
        LinuxMessageQueue::WakeBatch batch;
        EXPECT_TRUE(queue.put(&a, false));
        EXPECT_TRUE(other.put(&c, false));
        {
            LinuxMessageQueue::WakeBatch inner;
            EXPECT_TRUE(queue.put(&b, false));
        }
        EXPECT_TRUE(other.put(&d, false));
        // The inner batch has already ended here, and still nobody has been woken.
        EXPECT_EQ(queue.wakes(), 0);
        EXPECT_EQ(other.wakes(), 0);
        EXPECT_TRUE(queue.hasSleeper());
    }
    // Two items on each queue, but a single wake.
    EXPECT_EQ(queue.wakes(), 1);
    EXPECT_EQ(other.wakes(), 1);
    consumer.thread.join();
    otherConsumer.thread.join();
    EXPECT_EQ(consumer.first.load(), &a);
    EXPECT_EQ(consumer.second.load(), &b);
    EXPECT_EQ(otherConsumer.first.load(), &c);
    EXPECT_EQ(otherConsumer.second.load(), &d);
}

TEST(OSAdapter, MessageQueueWakesAtOnceOutsideABatch) {
    LinuxMessageQueue queue(true, 4);
    SleepingConsumer consumer(queue);
    int a = 1, b = 2;
    EXPECT_TRUE(queue.put(&a, false));
    EXPECT_EQ(queue.wakes(), 1);
    while (consumer.first.load() == nullptr) std::this_thread::yield();
    // The wakes are not counted from here on: whether the consumer has fallen asleep again by now
    // depends on timing.
    EXPECT_TRUE(queue.put(&b, false));
    consumer.thread.join();
    EXPECT_EQ(consumer.second.load(), &b);
}

// A watch's clock that moves 1 us at each look, and a yield that takes yieldUs more: no real
// time decides how a watch ends.
class StepPace : public OMWatchPace {
public:
    explicit StepPace(int yieldUs) : yieldUs_(yieldUs) {}
    // fetch_add returns the old value, so the first look gives 1000000 us, the next one 1000001.
    // Looking at the clock is thus what makes a watch run out, even if nothing else happens.
    Clock::time_point now() override { return Clock::time_point(std::chrono::microseconds(us_.fetch_add(1))); }
    void advance(std::chrono::microseconds by) { us_.fetch_add(by.count()); }
    int yields() const { return yields_.load(); }

protected:
    // Counts the yield and moves the clock by yieldUs before the real yield. With 0 a yield seems
    // to take no time; with 1000 it seems to come back 1 ms later.
    void yieldCore() override {
        yields_.fetch_add(1);
        us_.fetch_add(yieldUs_);
        std::this_thread::yield();
    }

private:
    const int yieldUs_;
    // Starts at one second rather than 0, so that a test can name a time in the past without going
    // below zero. Atomic, as the consumer and the test both move it.
    std::atomic<int64_t> us_{1'000'000};
    std::atomic<int> yields_{0};
};

// Counts the cores this thread may run on, which can be fewer than the machine has. If the
// question fails, the answer is no and the tests are skipped.
bool canWatch() {
    cpu_set_t cpus;
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1;
}

// Told that an item is due, a consumer asleep on its queue wakes to watch for it, so the put
// finds nobody to wake. Told of a time already past, it takes the next item as before.
TEST(OSAdapter, MessageQueueConsumerWatchesForAnExpectedItem) {
    if (!canWatch()) GTEST_SKIP() << "a consumer watches only while a producer can run beside it";
    StepPace pace(0);
    LinuxMessageQueue queue(true, 4);
    // Set before the consumer starts, so that its very first take already uses the test's clock.
    queue.setPace(pace);
    SleepingConsumer consumer(queue);
    int a = 1, b = 2;
    // A minute is 60 million looks at this clock, so the watch does not run out while the test
    // goes on to its put.
    queue.expect(pace.now() + std::chrono::minutes(1));
    while (queue.hasSleeper()) std::this_thread::yield();
    EXPECT_TRUE(queue.put(&a, false));
    // The consumer left its sleep to watch, as the loop above made sure, so the put had nobody to
    // wake.
    EXPECT_EQ(queue.wakes(), 0);
    while (consumer.first.load() == nullptr) std::this_thread::yield();
    // 1 ms before now: the expected time is over, so it gives no reason to watch.
    queue.expect(pace.now() - std::chrono::milliseconds(1));
    EXPECT_TRUE(queue.put(&b, false));
    consumer.thread.join();
    EXPECT_EQ(consumer.first.load(), &a);
    EXPECT_EQ(consumer.second.load(), &b);
    EXPECT_FALSE(pace.isBusy());
}

// A yield that comes back late ends the watch at once: the consumer sleeps and the put wakes it.
// The cores then count as busy for a while, and a queue told of an item meanwhile lets its
// consumer sleep without watching.
TEST(OSAdapter, MessageQueueConsumerSleepsOnceAYieldOfItsWatchComesBackLate) {
    if (!canWatch()) GTEST_SKIP() << "a consumer watches only while a producer can run beside it";
    // Each yield costs 1000 us on the clock, which the watch takes as a core that was needed
    // elsewhere.
    StepPace pace(1000);
    LinuxMessageQueue queue(true, 4);
    queue.setPace(pace);
    SleepingConsumer consumer(queue);
    int a = 1, b = 2;
    queue.expect(pace.now() + std::chrono::milliseconds(10));
    while (pace.yields() == 0 || !queue.hasSleeper()) std::this_thread::yield();
    // One late yield is enough: 9 of the 10 ms were still left, but the watch was not continued.
    EXPECT_EQ(pace.yields(), 1);
    EXPECT_TRUE(pace.isBusy());
    EXPECT_TRUE(queue.put(&a, false));
    EXPECT_EQ(queue.wakes(), 1);

    LinuxMessageQueue other(true, 4);
    // Shares the pace of the first queue, and with it the knowledge that the cores are busy.
    other.setPace(pace);
    other.expect(pace.now() + std::chrono::milliseconds(10));
    SleepingConsumer otherConsumer(other);
    // The consumer is asleep by now, and the count of yields has not moved: it went to sleep
    // without trying a watch.
    EXPECT_EQ(pace.yields(), 1);
    EXPECT_TRUE(other.put(&b, false));
    EXPECT_EQ(other.wakes(), 1);

    // Moves the clock past the busy period without any real waiting.
    pace.advance(OMWatchPace::kBusyFor);
    EXPECT_FALSE(pace.isBusy());
    // Each SleepingConsumer ends only after its second item, so both need one more before they can
    // be joined.
    EXPECT_TRUE(queue.put(&b, false));
    EXPECT_TRUE(other.put(&a, false));
    consumer.thread.join();
    otherConsumer.thread.join();
    EXPECT_EQ(consumer.second.load(), &b);
    EXPECT_EQ(otherConsumer.first.load(), &b);
}

// A producer on another core, played by the watch's clock: while producing, each look puts
// the next of its items into the queue.
class ProducingPace : public StepPace {
public:
    ProducingPace(LinuxMessageQueue& queue, std::vector<int>& items) : StepPace(0), queue_(queue), items_(items) {}
    // Called by the queue during a take, on the thread of the consumer. The item is put before the
    // time is returned, so it is in the queue when the consumer looks again. With no second thread
    // involved, the order of events is the same in each run.
    Clock::time_point now() override {
        if (producing && next_ < items_.size()) {
            EXPECT_TRUE(queue_.put(&items_[next_++], false));
        }
        return StepPace::now();
    }
    // Off at first, so that the looks at the clock during the first take add nothing.
    bool producing = false;

private:
    LinuxMessageQueue& queue_;
    std::vector<int>& items_;
    std::size_t next_ = 0;
};

// A consumer that took items and has not slept since is in a stream: the items that come while
// it lets them gather are taken with the first one, in one batch and in order, not one by one.
TEST(OSAdapter, MessageQueueConsumerInAStreamTakesTheItemsThatCameMeanwhileTogether) {
    if (!canWatch()) GTEST_SKIP() << "a consumer watches only while a producer can run beside it";
    LinuxMessageQueue queue(true, 4);
    std::vector<int> later{3, 4, 5};
    ProducingPace pace(queue, later);
    queue.setPace(pace);
    auto key = [](void* item) -> const void* { return item; };
    int a = 1, b = 2;
    // The first item only puts the consumer into a stream: it has now taken something and not
    // slept since.
    EXPECT_TRUE(queue.put(&a, false));
    EXPECT_EQ(queue.take(true, key), &a);
    queue.endDispatch();
    EXPECT_EQ(queue.batches(), 1);

    EXPECT_TRUE(queue.put(&b, false));
    // From here on each look at the clock delivers one of 3, 4 and 5, so they arrive while the
    // take below is gathering.
    pace.producing = true;
    EXPECT_EQ(queue.take(true, key), &b);
    queue.endDispatch();
    pace.producing = false;
    for (int& item : later) {
        // Taken without waiting: the items are already there, behind b and in the order they were
        // put.
        EXPECT_EQ(queue.take(false, key), &item);
        queue.endDispatch();
    }
    EXPECT_EQ(queue.take(false, key), nullptr);
    // One batch for a and one for b with the three that followed it; taking them one by one would
    // have made five.
    EXPECT_EQ(queue.batches(), 2);
}

// A gather that brought nothing waited for an answer that only the consumer's own reply
// brings (a ping-pong): the next 64 items are taken at once, and after each further vain gather
// twice as many, so that a ping-pong hardly ever waits, while a stream that starts again is
// gathered again. A gather waits 12 us on the pace, so the time a take spent on it tells whether
// it gathered.
TEST(OSAdapter, MessageQueueConsumerInAPingPongGathersEverMoreRarely) {
    if (!canWatch()) GTEST_SKIP() << "a consumer watches only while a producer can run beside it";
    StepPace pace(0);
    LinuxMessageQueue queue(true, 4);
    queue.setPace(pace);
    auto key = [](void* item) -> const void* { return item; };
    std::vector<int> balls(200);
    std::vector<int> gathered;
    // Each round puts one item and takes it again, so a gather never finds a second one. That is
    // the ping-pong seen from the consumer.
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
        EXPECT_TRUE(queue.put(&balls[i], false));
        const auto start = pace.now();
        EXPECT_EQ(queue.take(true, key), &balls[i]);
        // The looks at the clock cost 1 us each, so a take that did not gather stays below 12 us.
        if (pace.now() - start >= std::chrono::microseconds(12)) gathered.push_back(i);
        queue.endDispatch();
    }
    // The first take finds no stream yet.
    EXPECT_EQ(gathered, (std::vector<int>{1, 1 + 1 + 64, 1 + 1 + 64 + 1 + 128}));
    // Gathering or not, each take got a single item, which makes one batch per round.
    EXPECT_EQ(queue.batches(), 200);
}

TEST(OSAdapter, TickWakesTheThreadsItPostedToOnlyAfterItsCallback) {
    testsupport::FrameworkHarness fw;
    LinuxMessageQueue queue(true, 4);
    SleepingConsumer consumer(queue);
    struct Context {
        LinuxMessageQueue* queue;
        int items[2] = {1, 2};
        // Stays -1 if the callback does not run, which the check for 0 would then show.
        int wakesInside = -1;
    } context{&queue};
    std::unique_ptr<OMOSTimer> timer(OMOSFactory::instance()->createTickTimer(
        10,
        [](void* p) {
            auto* c = static_cast<Context*>(p);
            c->queue->put(&c->items[0], false);
            c->queue->put(&c->items[1], false);
            // Read inside the callback, after both puts, when the consumer is still to be left
            // asleep.
            c->wakesInside = c->queue->wakes();
        },
        &context));
    fw.tick().advance(1);
    EXPECT_EQ(context.wakesInside, 0);
    // The two items share one wake, given when the callback has returned.
    EXPECT_EQ(queue.wakes(), 1);
    consumer.thread.join();
    EXPECT_EQ(consumer.first.load(), &context.items[0]);
    EXPECT_EQ(consumer.second.load(), &context.items[1]);
}

TEST(OSAdapter, TickTimerStopsOnceTheFrameworkEnds) {
    testsupport::FrameworkHarness fw;
    std::atomic<int> ticks{0};
    std::unique_ptr<OMOSTimer> timer(OMOSFactory::instance()->createTickTimer(
        10, [](void* p) { static_cast<std::atomic<int>*>(p)->fetch_add(1); }, &ticks));
    fw.tick().advance(2);
    EXPECT_EQ(ticks.load(), 2);
    // From now on the tick still advances, but the timer no longer calls its callback.
    EXF::setEnding();
    fw.tick().advance(2);
    EXPECT_EQ(ticks.load(), 2);
}

TEST(OSAdapter, TickTimerPeriodIsAtLeastOneMillisecond) {
    testsupport::FrameworkHarness fw;
    auto noop = [](void*) {};
    // A period of 0 is raised to 1 ms.
    std::unique_ptr<OMOSTimer> fast(OMOSFactory::instance()->createTickTimer(0, noop, nullptr));
    EXPECT_EQ(fw.tick().periodMs(), 1u);
    std::unique_ptr<OMOSTimer> normal(OMOSFactory::instance()->createTickTimer(10, noop, nullptr));
    EXPECT_EQ(fw.tick().periodMs(), 10u);
}

// accepted is how many of the puts succeed. One slot stays free to tell a full ring from an empty
// one, so a fixed ring of 4 takes 3 items.
struct QueueCase {
    bool growing;
    int capacity;
    int puts;
    int accepted;
    int finalCapacity;
};

class RingTest : public ::testing::TestWithParam<QueueCase> {};

// The growing cases follow the rule new capacity = 2 * old + 1, applied when the ring is full. 99
// items still fit into 100 slots; the 100th makes it 201, which holds 200; the 201st makes it 403.
TEST_P(RingTest, GrowsOrRefusesAndKeepsOrder) {
    const QueueCase tc = GetParam();
    OMQueue<int> ring(tc.growing, tc.capacity);
    // Wrap the ring first so growth has to unroll it.
    for (int i = 0; i < tc.capacity / 2; ++i) ring.put(-1);
    int drop;
    for (int i = 0; i < tc.capacity / 2; ++i) ring.get(drop);
    int accepted = 0;
    // put answers whether it took the item, so the sum counts the accepted ones. A fixed ring
    // refuses new items and keeps the old, which is why the first ones are read back below.
    for (int i = 0; i < tc.puts; ++i) accepted += ring.put(i);
    EXPECT_EQ(accepted, tc.accepted);
    EXPECT_EQ(ring.getCapacity(), tc.finalCapacity);
    for (int i = 0; i < accepted; ++i) {
        int v = -2;
        ASSERT_TRUE(ring.get(v));
        EXPECT_EQ(v, i);
    }
    EXPECT_TRUE(ring.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rings, RingTest,
                         ::testing::Values(QueueCase{true, 100, 99, 99, 100}, QueueCase{true, 100, 100, 100, 201},
                                           QueueCase{true, 100, 150, 150, 201}, QueueCase{true, 100, 201, 201, 403},
                                           QueueCase{false, 4, 10, 3, 4}, QueueCase{false, 100, 150, 99, 100}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) {
                             // Gives names such as "Growing100Put150". They must differ from row
                             // to row, and kind, capacity and puts together do.
                             return std::string(info.param.growing ? "Growing" : "Fixed") +
                                    std::to_string(info.param.capacity) + "Put" + std::to_string(info.param.puts);
                         });

// Taking everything at once keeps the order across the ring's wrap, appends
// behind what the list held, and leaves a ring that works as before.
TEST(Ring, TakeAllAppendsOldestFirstAcrossTheWrap) {
    for (const bool growing : {false, true}) {
        OMQueue<int> ring(growing, 8);
        int drop;
        // Moves both positions to slot 5, so the next six items run over the end of the ring. Six
        // also fit the fixed ring, which holds 7 of its 8 slots.
        for (int i = 0; i < 5; ++i) ring.put(-1);
        for (int i = 0; i < 5; ++i) ring.get(drop);
        for (int i = 0; i < 6; ++i) ring.put(i);  // slots 5..7, then 0..2
        // The -7 stands for what the list held before and has to stay in front.
        std::vector<int> out{-7};
        ring.takeAll(out);
        EXPECT_EQ(out, (std::vector<int>{-7, 0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(ring.isEmpty());
        // Taking from an empty ring adds nothing: one old entry and six items remain 7.
        ring.takeAll(out);
        EXPECT_EQ(out.size(), 7u);
        ring.put(9);
        int v = 0;
        ASSERT_TRUE(ring.get(v));
        EXPECT_EQ(v, 9);
    }
}

TEST(Heap, RemovesInDueTimeOrderThroughGrowthAndRemovals) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 rng(12345);
    // Sized once and never resized, because the heap holds pointers to the elements.
    std::vector<OMTimeout> timeouts(300);
    OMHeap heap(10);
    std::vector<uint32_t> dues;
    for (auto& t : timeouts) {
        // With 300 timeouts and only 1000 possible values, equal due times are likely; they have
        // to come out next to each other.
        t.setDueTime(rng() % 1000);
        dues.push_back(t.getDueTime());
        // insert does not make room by itself here: the test asks first and grows the heap,
        // starting from a capacity of 10.
        if (heap.isFull()) {
            ASSERT_TRUE(heap.grow());
        }
        ASSERT_TRUE(heap.insert(&t));
    }
    // Remove some from the middle as a purge does.
    for (int k = 0; k < 50; ++k) {
        // Positions in the heap count from 1, so the index runs from 1 up to and including the
        // count.
        const int index = 1 + static_cast<int>(rng() % heap.getCount());
        const uint32_t due = heap.at(index)->getDueTime();
        heap.removeAt(index);
        // Erases one entry with this due time. With duplicates it does not matter which one, as
        // only the values are compared in the end.
        dues.erase(std::find(dues.begin(), dues.end(), due));
    }
    // And every cancelled one at once, as a purge of a full heap does.
    for (int k = 0; k < 40; ++k) {
        auto* t = static_cast<OMTimeout*>(heap.at(1 + static_cast<int>(rng() % heap.getCount())));
        // The random choice can hit the same timeout twice; its due time must not be erased a
        // second time.
        if (t->isCancelled()) continue;
        t->markCancelled();
        dues.erase(std::find(dues.begin(), dues.end(), t->getDueTime()));
    }
    // The callback does nothing, as the timeouts belong to the vector and are not to be released.
    EXPECT_GT(heap.removeCancelled([](IExfTimeout*) {}), 0);
    std::sort(dues.begin(), dues.end());
    std::vector<uint32_t> out;
    while (IExfTimeout* t = heap.removeTop()) out.push_back(t->getDueTime());
    // removeTop gives the smallest due time left, so the output must equal the sorted list of what
    // was not removed.
    EXPECT_EQ(out, dues);
}

TEST(Events, FrameworkEventKindsAnswerOnlyTheirOwnId) {
    OMNullEvent nullEvent;
    OMStartBehaviorEvent start;
    OMEndThreadEvent end;
    OMReactiveTerminationEvent termination;
    OMTimeout timeout;
    OMEvent generated(0);
    const std::vector<std::pair<const IExfEvent*, int16_t>> cases = {
        {&nullEvent, -1}, {&timeout, -2}, {&start, -5}, {&end, -6}, {&termination, -9}, {&generated, 0}};
    for (auto& [event, id] : cases) {
        EXPECT_EQ(event->getId(), id);
        // Each event is asked about all five framework ids and may agree only to its own; the
        // generated event with id 0 agrees to none.
        for (int16_t probe : {-1, -2, -5, -6, -9})
            EXPECT_EQ(event->isTypeOf(probe), probe == id) << "id " << id << " probe " << probe;
    }
    EXPECT_TRUE(termination.isFrameworkEvent());
    EXPECT_FALSE(start.isFrameworkEvent());
}

TEST(Events, ReleasingAnEmbeddedEventLeavesItIntact) {
    OMStartBehaviorEvent start;
    start.setTag(5);
    // The event lives on the stack, so release must not delete it; its tag and type can still be
    // read afterwards.
    start.release();
    EXPECT_EQ(start.getTag(), 5);
    EXPECT_TRUE(start.isTypeOf(-5));
}

TEST(Events, CopyKeepsIdFlagsTagAndDestination) {
    // The destination is a made-up address that is only compared and never followed.
    OMEvent original(42, reinterpret_cast<IExfReactive*>(0x1000));
    original.setTag(7);
    original.setSynchronous(true);
    original.setDeleteAfterConsume(false);
    OMEvent copy(original);
    EXPECT_EQ(copy.getId(), 42);
    EXPECT_EQ(copy.getTag(), 7);
    EXPECT_TRUE(copy.isSynchronous());
    EXPECT_FALSE(copy.getDeleteAfterConsume());
    EXPECT_EQ(copy.getDestination(), original.getDestination());
    // Takes the made-up address out of both events before they are destroyed.
    copy.setDestination(nullptr);
    original.setDestination(nullptr);
}

TEST(MemoryManager, BlocksAreZeroFilledAndTheDefaultReturnsAfterTheEnd) {
    IExfMemoryAllocator* manager = OMMemoryManager::instance();
    auto* block = static_cast<unsigned char*>(manager->allocate(64));
    // Callers get memory that is already cleared; all 64 bytes are checked.
    EXPECT_TRUE(std::all_of(block, block + 64, [](unsigned char b) { return b == 0; }));
    // The size passed is the one that was asked for in allocate.
    manager->free(block, 64);
    { testsupport::FrameworkHarness fw; }
    // The harness was created and destroyed in the line above; after its end the default manager
    // is the current one again.
    EXPECT_EQ(OMMemoryManager::instance(), OMMemoryManager::getDefault());
}

}  // namespace

}  // namespace framework_tests
