// bench-deps: framework ossi platform
// Event throughput of the execution framework: events posted to a reactive
// object on another thread (post, dispatch, release), two reactive objects on
// two threads passing an event back and forth, events an object sends to
// itself on one thread, and timeout scheduling and cancelling. The flood and
// the ping-pong each have a plain peer in the same run (threads exchanging
// items through a std::mutex + std::condition_variable queue each); the peer
// reports the framework's rate divided by its own ("framework_to_plain").
// Events are allocated through the program's global allocation, as in the
// program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/ommainthread.h"
#include "framework/omreactive.h"
#include "framework/omthread.h"
#include "framework/omtimeout.h"
#include "framework/omtimermanager.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "support/iterations.h"

namespace {

class Ping : public OMEvent {
public:
    Ping() : OMEvent(0) { setId(1); }
    bool isTypeOf(int16_t id) const override { return id == 1; }
};

// Counts the events it takes; signals when it has taken the expected number,
// or sends the next one to itself while a chain runs.
class Counter : public OMReactive {
public:
    explicit Counter(OMThread* thread) : OMReactive(thread) {}
    int rootStateDispatch() override {
        const int64_t n = taken.fetch_add(1, std::memory_order_relaxed) + 1;
        if (chainRemaining > 0) {
            --chainRemaining;
            send(new Ping());
        }
        if (n == expected.load(std::memory_order_relaxed)) done.signal();
        return 1;
    }
    std::atomic<int64_t> taken{0};
    std::atomic<int64_t> expected{-1};
    int64_t chainRemaining = 0;
    platform::EventFlag done;
};

struct Framework {
    platform::ManualTick tick;
    Framework() {
        tick.install();
        EXF::initialize(10, 100, true);
    }
    ~Framework() {
        EXF::end();
        tick.uninstall();
    }
};

// Events per second of the last framework run, for the peer's ratio.
double gFloodRate = 0;
double gPingPongRate = 0;

double rateOf(int64_t items, std::chrono::steady_clock::time_point start) {
    return static_cast<double>(items) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PostToOtherThread(benchmark::State& state) {
    Framework fw;
    auto* worker = new OMThread("worker");
    worker->start();
    Counter counter(worker);
    counter.startBehavior();
    const int64_t total = state.max_iterations;
    counter.expected.store(total);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) counter.send(new Ping());
    counter.done.wait();
    gFloodRate = rateOf(total, start);
    state.SetItemsProcessed(state.iterations());
    worker->destroyThread();
}
BENCHMARK(BM_PostToOtherThread)->Iterations(bench::iterations(1000000))->UseRealTime();

// The plain peer's queue: a deque under a mutex, a condition variable for "not empty".
class PlainQueue {
public:
    void put(void* item) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            items_.push_back(item);
        }
        notEmpty_.notify_one();
    }
    void* take() {
        std::unique_lock<std::mutex> lock(mutex_);
        notEmpty_.wait(lock, [this] { return !items_.empty(); });
        void* item = items_.front();
        items_.pop_front();
        return item;
    }

private:
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::deque<void*> items_;
};

struct PlainItem {
    int64_t payload = 0;
};

void BM_PostToOtherThreadPlain(benchmark::State& state) {
    PlainQueue queue;
    const int64_t total = state.max_iterations;
    std::thread consumer([&] {
        for (int64_t n = 0; n < total; ++n) delete static_cast<PlainItem*>(queue.take());
    });
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) queue.put(new PlainItem());
    consumer.join();
    const double rate = rateOf(total, start);
    state.SetItemsProcessed(state.iterations());
    state.counters["framework_to_plain"] = gFloodRate / rate;
}
BENCHMARK(BM_PostToOtherThreadPlain)->Iterations(bench::iterations(1000000))->UseRealTime();

// Hand-offs of one exchange: each one is a new event sent to the other object.
constexpr int64_t kExchange = 20000;

// Answers every event with a new one to its peer until the exchange is over.
class Player : public OMReactive {
public:
    explicit Player(OMThread* thread) : OMReactive(thread) {}
    int rootStateDispatch() override {
        // The hand-offs alternate, so the count is never touched by two threads at once.
        if (--*left > 0)
            peer->send(new Ping());
        else
            done->signal();
        return 1;
    }
    Player* peer = nullptr;
    int64_t* left = nullptr;
    platform::EventFlag* done = nullptr;
};

void BM_PingPong(benchmark::State& state) {
    Framework fw;
    auto* threadA = new OMThread("a");
    auto* threadB = new OMThread("b");
    threadA->start();
    threadB->start();
    Player a(threadA);
    Player b(threadB);
    int64_t left = 0;
    platform::EventFlag done;
    a.peer = &b;
    b.peer = &a;
    a.left = b.left = &left;
    a.done = b.done = &done;
    a.startBehavior();
    b.startBehavior();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        left = kExchange;
        a.send(new Ping());
        done.wait();
    }
    gPingPongRate = rateOf(state.iterations() * kExchange, start);
    state.SetItemsProcessed(state.iterations() * kExchange);
    threadA->destroyThread();
    threadB->destroyThread();
}
BENCHMARK(BM_PingPong)->Iterations(bench::iterations(50))->UseRealTime();

void BM_PingPongPlain(benchmark::State& state) {
    PlainQueue queues[2];
    int64_t left = 0;
    platform::EventFlag done;
    int token = 0;
    auto player = [&](PlainQueue& own, PlainQueue& peer) {
        while (void* item = own.take()) {
            if (--left > 0)
                peer.put(item);
            else
                done.signal();
        }
    };
    std::thread a(player, std::ref(queues[0]), std::ref(queues[1]));
    std::thread b(player, std::ref(queues[1]), std::ref(queues[0]));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        left = kExchange;
        queues[0].put(&token);
        done.wait();
    }
    const double rate = rateOf(state.iterations() * kExchange, start);
    queues[0].put(nullptr);
    queues[1].put(nullptr);
    a.join();
    b.join();
    state.SetItemsProcessed(state.iterations() * kExchange);
    state.counters["framework_to_plain"] = gPingPongRate / rate;
}
BENCHMARK(BM_PingPongPlain)->Iterations(bench::iterations(50))->UseRealTime();

void BM_PostFromManyThreads(benchmark::State& state) {
    static Framework* fw = nullptr;
    static OMThread* worker = nullptr;
    static Counter* counter = nullptr;
    if (state.thread_index() == 0) {
        fw = new Framework();
        worker = new OMThread("worker");
        worker->start();
        counter = new Counter(worker);
        counter->startBehavior();
        counter->expected.store(state.max_iterations * state.threads());
    }
    for (auto _ : state) counter->send(new Ping());
    if (state.thread_index() == 0) {
        counter->done.wait();
        state.SetItemsProcessed(state.max_iterations * state.threads());
        worker->destroyThread();
        delete counter;
        delete fw;
    }
}
BENCHMARK(BM_PostFromManyThreads)->Iterations(bench::iterations(250000))->Threads(4)->UseRealTime();

void BM_SelfSentOnOneThread(benchmark::State& state) {
    Framework fw;
    OMThread* mainThread = OMMainThread::instance(false);
    Counter counter(nullptr);
    counter.startBehavior();
    for (auto _ : state) {
        counter.chainRemaining = 999;
        counter.send(new Ping());
        mainThread->dispatchPending();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SelfSentOnOneThread);

void BM_TimeoutScheduleAndCancel(benchmark::State& state) {
    Framework fw;
    Counter counter(nullptr);
    counter.startBehavior();
    for (auto _ : state) {
        OMTimeout* timeout = counter.scheduleTimeout(1000, nullptr);
        counter.cancelTimeout(timeout);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeoutScheduleAndCancel);

void BM_TimeoutScheduleFireAndDispatch(benchmark::State& state) {
    Framework fw;
    OMThread* mainThread = OMMainThread::instance(false);
    Counter counter(nullptr);
    counter.startBehavior();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) counter.scheduleTimeout(10, nullptr);
        fw.tick.advance(1);
        mainThread->dispatchPending();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_TimeoutScheduleFireAndDispatch)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
