// bench-deps: framework platform
// What the declarative statechart form costs against the same statechart
// written by hand on the framework's state classes: typed events posted to a
// reactive object on another thread, each taking a transition between two
// leaves of a composite (exit, action, entry), and a ping-pong of two such
// objects on two threads; and the dispatch alone, on one thread. The ratio (form / by hand, items per second) is
// printed at the end; 1.0 means the form costs nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/exf.h"
#include "framework/omcomponentstate.h"
#include "framework/omleafstate.h"
#include "framework/ommainthread.h"
#include "framework/omorstate.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "framework/omtypedevent.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "support/iterations.h"

namespace {

enum : int16_t { evTick_id = 1, evOther_id = 2 };
class evTick : public OMTypedEvent<evTick, evTick_id> {};
class evOther : public OMTypedEvent<evOther, evOther_id> {};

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

// What both forms do per event: count, answer the peer if any, signal at the end.
struct Work {
    std::atomic<int64_t> taken{0};
    int64_t expected = -1;
    OMReactive* peer = nullptr;
    int64_t rallies = 0;
    platform::EventFlag done;

    void take() {
        const int64_t n = taken.fetch_add(1, std::memory_order_relaxed) + 1;
        if (peer != nullptr && rallies > 0) {
            --rallies;
            peer->send(new evTick());
        }
        if (n == expected) done.signal();
    }
};

// Working{ A | B }: evTick goes from A to B and back; evOther is not taken.
class Chart : public OMReactive {
public:
    explicit Chart(OMThread* thread) : OMReactive(thread) {
        auto working = chart_.orState("Working");
        auto a = chart_.leaf("A", working).entry([](Chart& c) { ++c.entries; });
        auto b = chart_.leaf("B", working).entry([](Chart& c) { ++c.entries; });
        chart_.on<evOther>(working);
        chart_.on<evTick>(a).action([](Chart& c) { c.work.take(); }).to(b);
        chart_.on<evTick>(b).action([](Chart& c) { c.work.take(); }).to(a);
        setRootState(chart_.getRoot());
    }
    ~Chart() override { setRootState(nullptr); }
    Work work;
    int64_t entries = 0;

private:
    OMStatechartOf<Chart> chart_{this, "Chart"};
};

// The same statechart written by hand, as generated code would be.
class HandChart : public OMReactive {
public:
    class Root : public OMComponentState {
    public:
        void enterDefault() override {
            enterState();
            working->enterDefault();
        }
        OMState* working = nullptr;
    };
    class Working : public OMOrState {
    public:
        Working(HandChart* owner, OMState* parent) : OMOrState(parent), owner_(owner) {}
        void enterDefault() override {
            enterState();
            owner_->a_->enterDefault();
        }
        int handleTrigger() override {
            if (owner_->getCurrentEvent()->isTypeOf(evOther_id)) return 1;
            return OMOrState::handleTrigger();
        }

    private:
        HandChart* owner_;
    };
    class Leaf : public OMLeafState {
    public:
        Leaf(HandChart* owner, OMState* parent, OMComponentState* root) : OMLeafState(parent, root), owner_(owner) {}
        void enterState() override {
            OMLeafState::enterState();
            ++owner_->entries;
        }
        int handleTrigger() override {
            if (owner_->getCurrentEvent()->isTypeOf(evTick_id)) {
                exitState();
                owner_->work.take();
                (this == owner_->a_ ? owner_->b_ : owner_->a_)->enterState();
                return 1;
            }
            return OMLeafState::handleTrigger();
        }

    private:
        HandChart* owner_;
    };

    explicit HandChart(OMThread* thread) : OMReactive(thread) {
        working_ = new Working(this, &root_);
        a_ = new Leaf(this, working_, &root_);
        b_ = new Leaf(this, working_, &root_);
        root_.working = working_;
        setRootState(&root_);
    }
    ~HandChart() override {
        setRootState(nullptr);
        delete a_;
        delete b_;
        delete working_;
    }
    Work work;
    int64_t entries = 0;

private:
    Root root_;
    Working* working_;
    Leaf* a_;
    Leaf* b_;
};

template <class C>
void flood(benchmark::State& state) {
    Framework fw;
    auto* worker = new OMThread("worker");
    worker->start();
    auto* chart = new C(worker);
    chart->startBehavior();
    chart->work.expected = state.max_iterations;
    for (auto _ : state) chart->send(new evTick());
    chart->work.done.wait();
    state.SetItemsProcessed(state.iterations());
    // The worker may still be finishing the last dispatch: it ends first.
    worker->destroyThread();
    delete chart;
}

template <class C>
void pingPong(benchmark::State& state) {
    Framework fw;
    auto* left = new OMThread("left");
    auto* right = new OMThread("right");
    left->start();
    right->start();
    auto* ping = new C(left);
    auto* pong = new C(right);
    ping->work.peer = pong;
    pong->work.peer = ping;
    ping->startBehavior();
    pong->startBehavior();
    const int64_t rally = 10000;
    for (auto _ : state) {
        // Both sides are idle here: the last event of a rally answers nothing.
        ping->work.taken = 0;
        pong->work.taken = 0;
        ping->work.rallies = rally / 2;
        pong->work.rallies = rally / 2;
        pong->work.expected = rally / 2 + 1;
        pong->send(new evTick());
        pong->work.done.wait();
    }
    state.SetItemsProcessed(state.iterations() * (rally + 1));
    left->destroyThread();
    right->destroyThread();
    delete ping;
    delete pong;
}

// The dispatch alone: a chain of events an object sends to itself on one thread.
template <class C>
void oneThread(benchmark::State& state) {
    Framework fw;
    OMThread* mainThread = OMMainThread::instance(false);
    auto* chart = new C(nullptr);
    chart->startBehavior();
    chart->work.peer = chart;
    for (auto _ : state) {
        chart->work.rallies = 999;
        chart->send(new evTick());
        mainThread->dispatchPending();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    delete chart;
}

void BM_FloodForm(benchmark::State& state) { flood<Chart>(state); }
void BM_FloodByHand(benchmark::State& state) { flood<HandChart>(state); }
void BM_PingPongForm(benchmark::State& state) { pingPong<Chart>(state); }
void BM_PingPongByHand(benchmark::State& state) { pingPong<HandChart>(state); }
void BM_OneThreadForm(benchmark::State& state) { oneThread<Chart>(state); }
void BM_OneThreadByHand(benchmark::State& state) { oneThread<HandChart>(state); }

BENCHMARK(BM_FloodByHand)->Iterations(bench::iterations(1000000))->UseRealTime();
BENCHMARK(BM_FloodForm)->Iterations(bench::iterations(1000000))->UseRealTime();
BENCHMARK(BM_PingPongByHand)->Iterations(bench::iterations(20))->UseRealTime();
BENCHMARK(BM_PingPongForm)->Iterations(bench::iterations(20))->UseRealTime();
BENCHMARK(BM_OneThreadByHand);
BENCHMARK(BM_OneThreadForm);

// Keeps the items per second of each run and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration) {
                rates_[run.run_name.function_name].push_back(it->second.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        std::printf("\nform / by hand (items per second, mean of the repetitions):\n");
        print("flood across threads", "BM_FloodForm", "BM_FloodByHand");
        print("ping-pong of two threads", "BM_PingPongForm", "BM_PingPongByHand");
        print("dispatch on one thread", "BM_OneThreadForm", "BM_OneThreadByHand");
    }

private:
    double mean(const std::string& name) const {
        auto it = rates_.find(name);
        if (it == rates_.end() || it->second.empty()) return 0;
        double sum = 0;
        for (double v : it->second) sum += v;
        return sum / static_cast<double>(it->second.size());
    }
    void print(const char* what, const char* form, const char* hand) const {
        const double byHand = mean(hand);
        if (byHand > 0) std::printf("  %-26s %.3f\n", what, mean(form) / byHand);
    }
    std::map<std::string, std::vector<double>> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
