// bench-deps: framework msgi osswin32 ossi thm platform
// Lateness of a 10 ms timeout chain under load, on the framework's real-time 10 ms tick: a
// statechart state whose own timeout leaves and enters it again, so that each timeout is armed
// by the handling of the one before (as the statecharts of the system arm theirs), against the
// peer, a periodic time event: a tick thread that sleeps to absolute due times every 10 ms and
// hands each event to a worker thread through a std::mutex + std::condition_variable queue.
// Load: two threads that spin on the same cores (run the program pinned, as bench/README says).
// Lateness of one firing: how long after it was due it reached its handler (the chain: the
// handling of the one before plus 10 ms; the peer: its start plus k x 10 ms); printed as median
// and 99th percentile in ms, with the chain's drift from its start plus k x 10 ms, and the ratio
// chain / peer of the 99th percentiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "platform/eventflag.h"
#include "support/benchthreads.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFirings = 300;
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

// A state re-entered by its own 10 ms timeout; records when each timeout is handled.
class Chain : public OMReactive {
public:
    explicit Chain(OMThread* thread) : OMReactive(thread) {
        auto waiting = chart_.leaf("waiting").timeout(10);
        chart_.onTimeout(waiting).action(&Chain::fired).to(waiting);
        setRootState(chart_.getRoot());
    }
    void fired() {
        if (handled.size() < static_cast<size_t>(kFirings)) handled.push_back(Clock::now());
        if (handled.size() == static_cast<size_t>(kFirings) && !signalled) {
            signalled = true;
            done.signal();
        }
    }
    std::vector<Clock::time_point> handled;
    bool signalled = false;
    platform::EventFlag done;

private:
    OMStatechartOf<Chain> chart_{this, "Chain"};
};

double gChainP99 = 0;

void BM_RearmedChainLateness(benchmark::State& state) {
    bench::startFramework();
    std::vector<double> late;
    std::vector<double> drift;
    for (auto _ : state) {
        auto* thread = new OMThread("chain");
        thread->start();
        Load load(2);
        Chain chain(thread);
        chain.handled.reserve(kFirings);
        const Clock::time_point start = Clock::now();
        chain.startBehavior();
        chain.done.wait();
        Clock::time_point previous = start;
        for (int k = 0; k < kFirings; ++k) {
            late.push_back(ms(chain.handled[k] - (previous + kPeriod)));
            drift.push_back(ms(chain.handled[k] - (start + (k + 1) * kPeriod)));
            previous = chain.handled[k];
        }
        thread->destroyThread();
    }
    gChainP99 = percentile(late, 0.99);
    state.counters["late_p50_ms"] = percentile(late, 0.5);
    state.counters["late_p99_ms"] = gChainP99;
    state.counters["drift_end_ms"] = drift.back();
}
BENCHMARK(BM_RearmedChainLateness)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PeriodicTimeEventPeer(benchmark::State& state) {
    std::vector<double> late;
    for (auto _ : state) {
        Load load(2);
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
    state.counters["chain_to_peer_p99"] = p99 > 0 ? gChainP99 / p99 : 0;
}
BENCHMARK(BM_PeriodicTimeEventPeer)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
