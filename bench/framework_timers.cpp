// bench-deps: framework msgi osswin32 ossi thm platform
// Lateness of a 10 ms timeout chain under load, on the framework's real-time 10 ms tick: a
// statechart state whose own timeout leaves and enters it again, so that each timeout is armed
// by the handling of the one before (as the statecharts of the system arm theirs), against the
// peer, a periodic time event: a tick thread that sleeps to absolute due times every 10 ms and
// hands each event to a worker thread through a std::mutex + std::condition_variable queue.
// Load: 2 or 8 threads that spin on the same cores (the argument; run the program pinned to two
// cores with taskset).
// Lateness of a firing: how long after start + k x 10 ms it reached its handler, printed as
// median and 99th percentile in ms, with the chain's 99th percentile less the peer's of the same
// load (negative: the chain is earlier); for the chain also the 99th percentile of each step beyond 10 ms after the
// handling before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "platform/eventflag.h"
#include "support/benchthreads.h"
#include "support/iterations.h"

namespace {

using Clock = std::chrono::steady_clock;
const auto kFirings = static_cast<int>(bench::workload(300));
constexpr auto kPeriod = std::chrono::milliseconds(10);

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Spinning threads for as long as they live.
class Load {
public:
    explicit Load(int threads) {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] {
                volatile uint64_t n = 0;
                while (!stop_.load(std::memory_order_relaxed)) n = n + 1;
            });
    }
    ~Load() {
        stop_.store(true);
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// A state re-entered by its own timeout (10 ms unless told, exact when told); records when each
// of the first firings timeouts is handled.
class Chain : public OMReactive {
public:
    explicit Chain(OMThread* thread, int32_t delayMs = 10, bool exact = false, int firings = kFirings)
        : OMReactive(thread), firings_(static_cast<size_t>(firings)) {
        auto waiting = chart_.leaf("waiting").timeout(delayMs);
        if (exact) waiting.exact();
        chart_.onTimeout(waiting).action(&Chain::fired).to(waiting);
        setRootState(chart_.getRoot());
        handled.reserve(firings_);
    }
    void fired() {
        if (handled.size() < firings_) handled.push_back(Clock::now());
        if (handled.size() == firings_ && !signalled) {
            signalled = true;
            done.signal();
        }
    }
    std::vector<Clock::time_point> handled;
    bool signalled = false;
    platform::EventFlag done;

private:
    size_t firings_;
    OMStatechartOf<Chain> chart_{this, "Chain"};
};

// The chain's 99th percentile by load.
std::map<int64_t, double> gChainP99;

void BM_RearmedChainLateness(benchmark::State& state) {
    bench::startFramework();
    std::vector<double> late;
    std::vector<double> step;
    for (auto _ : state) {
        auto* thread = new OMThread("chain");
        thread->start();
        Load load(static_cast<int>(state.range(0)));
        Chain chain(thread);
        const Clock::time_point start = Clock::now();
        chain.startBehavior();
        chain.done.wait();
        Clock::time_point previous = start;
        for (int k = 0; k < kFirings; ++k) {
            late.push_back(ms(chain.handled[k] - (start + (k + 1) * kPeriod)));
            step.push_back(ms(chain.handled[k] - (previous + kPeriod)));
            previous = chain.handled[k];
        }
        thread->destroyThread();
    }
    gChainP99[state.range(0)] = percentile(late, 0.99);
    state.counters["late_p50_ms"] = percentile(late, 0.5);
    state.counters["late_p99_ms"] = gChainP99[state.range(0)];
    state.counters["step_p99_ms"] = percentile(step, 0.99);
}
BENCHMARK(BM_RearmedChainLateness)
    ->Arg(2)
    ->Arg(8)
    ->Iterations(bench::iterations(3))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_PeriodicTimeEventPeer(benchmark::State& state) {
    std::vector<double> late;
    for (auto _ : state) {
        Load load(static_cast<int>(state.range(0)));
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Clock::time_point> due;
        std::vector<Clock::time_point> handled;
        handled.reserve(kFirings);
        const Clock::time_point start = Clock::now();
        std::thread worker([&] {
            for (int k = 0; k < kFirings; ++k) {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return !due.empty(); });
                due.pop_front();
                handled.push_back(Clock::now());
            }
        });
        std::thread tick([&] {
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            for (int k = 0; k < kFirings; ++k) {
                next.tv_nsec += 10000000L;
                if (next.tv_nsec >= 1000000000L) {
                    next.tv_nsec -= 1000000000L;
                    ++next.tv_sec;
                }
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    due.push_back(Clock::now());
                }
                ready.notify_one();
            }
        });
        tick.join();
        worker.join();
        for (int k = 0; k < kFirings; ++k) late.push_back(ms(handled[k] - (start + (k + 1) * kPeriod)));
    }
    const double p99 = percentile(late, 0.99);
    state.counters["late_p50_ms"] = percentile(late, 0.5);
    state.counters["late_p99_ms"] = p99;
    if (gChainP99.count(state.range(0)) != 0)
        state.counters["chain_less_peer_p99_ms"] = gChainP99[state.range(0)] - p99;
}
BENCHMARK(BM_PeriodicTimeEventPeer)
    ->Arg(2)
    ->Arg(8)
    ->Iterations(bench::iterations(3))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The end of the run's steps: a state whose exact 5 ms timeout leaves and enters it again, on a
// thread of its own that sleeps in between (as each subsystem's runner waits for its
// termination's timeout), against the peer: a timer thread that sleeps to the absolute time 5 ms
// after the last handling and hands the firing to a sleeping worker through a std::mutex +
// std::condition_variable queue. Without load. Lateness of a handling: how long after the
// handling before it plus 5 ms it ran, as median and 90th percentile in microseconds, with the
// chain's median over the peer's in the same run (x_peer).
constexpr int kExactFirings = 200;
constexpr auto kExactDelay = std::chrono::milliseconds(5);

double us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double gExactChainP50 = 0;

void recordSteps(const Clock::time_point start, const std::vector<Clock::time_point>& handled,
                 std::vector<double>& late) {
    Clock::time_point previous = start;
    for (const Clock::time_point& at : handled) {
        late.push_back(us(at - (previous + kExactDelay)));
        previous = at;
    }
}

void BM_ExactTimeoutChainLateness(benchmark::State& state) {
    bench::startFramework();
    std::vector<double> late;
    for (auto _ : state) {
        auto* thread = new OMThread("exact");
        thread->start();
        Chain chain(thread, static_cast<int32_t>(kExactDelay.count()), true, kExactFirings);
        const Clock::time_point start = Clock::now();
        chain.startBehavior();
        chain.done.wait();
        recordSteps(start, chain.handled, late);
        thread->destroyThread();
    }
    gExactChainP50 = percentile(late, 0.5);
    state.counters["late_p50_us"] = gExactChainP50;
    state.counters["late_p90_us"] = percentile(late, 0.9);
}
BENCHMARK(BM_ExactTimeoutChainLateness)->Iterations(bench::iterations(3))->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ExactTimeoutChainPeer(benchmark::State& state) {
    std::vector<double> late;
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable ready;
        std::condition_variable armed;
        bool firing = false;
        Clock::time_point last{};
        std::vector<Clock::time_point> handled;
        handled.reserve(kExactFirings);
        const Clock::time_point start = Clock::now();
        last = start;
        std::thread worker([&] {
            for (int k = 0; k < kExactFirings; ++k) {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return firing; });
                firing = false;
                last = Clock::now();
                handled.push_back(last);
                armed.notify_one();
            }
        });
        std::thread timer([&] {
            for (int k = 0; k < kExactFirings; ++k) {
                Clock::time_point due;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    armed.wait(lock, [&] { return !firing && static_cast<int>(handled.size()) == k; });
                    due = last + kExactDelay;
                }
                std::this_thread::sleep_until(due);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    firing = true;
                }
                ready.notify_one();
            }
        });
        timer.join();
        worker.join();
        recordSteps(start, handled, late);
    }
    const double p50 = percentile(late, 0.5);
    state.counters["late_p50_us"] = p50;
    state.counters["late_p90_us"] = percentile(late, 0.9);
    if (p50 > 0) state.counters["x_peer"] = gExactChainP50 / p50;
}
BENCHMARK(BM_ExactTimeoutChainPeer)->Iterations(bench::iterations(3))->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
