// bench-deps: framework platform
// Event throughput of the execution framework: events posted to a reactive
// object on another thread (post, dispatch, release), events an object sends
// to itself on one thread, and timeout scheduling and cancelling.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/ommainthread.h"
#include "framework/omreactive.h"
#include "framework/omthread.h"
#include "framework/omtimeout.h"
#include "framework/omtimermanager.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"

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

void BM_PostToOtherThread(benchmark::State& state) {
    Framework fw;
    auto* worker = new OMThread("worker");
    worker->start();
    Counter counter(worker);
    counter.startBehavior();
    const int64_t total = state.max_iterations;
    counter.expected.store(total);
    for (auto _ : state) counter.send(new Ping());
    counter.done.wait();
    state.SetItemsProcessed(state.iterations());
    worker->destroyThread();
}
BENCHMARK(BM_PostToOtherThread)->Iterations(1000000)->UseRealTime();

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
BENCHMARK(BM_PostFromManyThreads)->Iterations(250000)->Threads(4)->UseRealTime();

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
