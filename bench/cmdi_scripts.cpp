// bench-deps: cmdi framework osswin32 ossi platform
// Script commands per second: one executer on its own thread running a
// CCmdRepeat of 10,000 CCmdXXXYYY (each command costs an execution event and
// a completion event). Its peer in the same run is the framework itself:
// 20,000 events posted to a reactive object on another thread. The command
// benchmark reports commands per second divided by the peer's events per
// second ("commands_to_events"). The same repeat of CCmdIncrementVariable is
// measured against the empty command ("increments_to_noops").
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "framework/omthread.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "support/iterations.h"

namespace {

constexpr int64_t kCommands = 10000;
constexpr int64_t kEvents = 20000;

class Ping : public OMEvent {
public:
    Ping() : OMEvent(0) { setId(1); }
    bool isTypeOf(int16_t id) const override { return id == 1; }
};

class Counter : public OMReactive {
public:
    explicit Counter(OMThread* thread) : OMReactive(thread) {}
    int rootStateDispatch() override {
        if (taken.fetch_add(1, std::memory_order_relaxed) + 1 == expected) done.signal();
        return 1;
    }
    std::atomic<int64_t> taken{0};
    int64_t expected = 0;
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

class Client : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { done.signal(); }
    void onSuccessful() override {
        ++successes;
        done.signal();
    }
    platform::EventFlag done;
    int successes = 0;
};

double gEventRate = 0;

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EventsToOtherThread(benchmark::State& state) {
    Framework fw;
    auto* worker = new OMThread("worker");
    worker->start();
    double total = 0;
    for (auto _ : state) {
        Counter counter(worker);
        counter.expected = kEvents;
        counter.startBehavior();
        const auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; i < kEvents; ++i) counter.send(new Ping());
        counter.done.wait();
        total += seconds(start);
    }
    gEventRate = static_cast<double>(state.iterations() * kEvents) / total;
    state.SetItemsProcessed(state.iterations() * kEvents);
    worker->destroyThread();
}
BENCHMARK(BM_EventsToOtherThread)->Iterations(bench::iterations(20))->UseRealTime();

// Runs a CCmdRepeat of kCommands copies of the command element; answers
// commands per second (0 after an error).
double runRepeat(benchmark::State& state, const std::string& prologue, const std::string& command) {
    static const bool services = [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        return true;
    }();
    (void)services;
    Framework fw;
    CMDI::registerCreators();
    auto* worker = new OMThread("scripts");
    worker->start();
    const std::string script = "<OBJECT><CCmdComposite><Commands>" + prologue +
                               "<Element v=\"CCmdRepeat\"><RepeatCount>" + std::to_string(kCommands) +
                               "</RepeatCount><AbortOnFailure>1</AbortOnFailure>" + command +
                               "</Element></Commands></CCmdComposite></OBJECT>";
    double total = 0;
    for (auto _ : state) {
        Client client;
        auto* executer = new CMDI::CCmdExecuter(worker);
        if (!executer->loadString(script)) {
            state.SkipWithError("script did not load");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        executer->run(&client, true);
        client.done.wait();
        total += seconds(start);
        if (client.successes != 1) state.SkipWithError("script failed");
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    worker->destroyThread();
    return total > 0 ? static_cast<double>(state.iterations() * kCommands) / total : 0.0;
}

double gNoOpRate = 0;

void BM_RepeatOfNoOpCommands(benchmark::State& state) {
    gNoOpRate = runRepeat(state, "", "<CommandRepeat v=\"CCmdXXXYYY\"><MyArgument>1</MyArgument></CommandRepeat>");
    state.counters["commands_to_events"] = gNoOpRate / gEventRate;
}
BENCHMARK(BM_RepeatOfNoOpCommands)->Iterations(bench::iterations(20))->UseRealTime();

// The same repeat of CCmdIncrementVariable; "increments_to_noops" is its rate
// divided by that of the empty command.
void BM_RepeatOfIncrements(benchmark::State& state) {
    const double rate =
        runRepeat(state, "<Element v=\"CCmdSetVariable\"><Name>x</Name><Value>0</Value></Element>",
                  "<CommandRepeat v=\"CCmdIncrementVariable\"><Name>x</Name><Value>1</Value></CommandRepeat>");
    state.counters["increments_to_noops"] = gNoOpRate > 0 ? rate / gNoOpRate : 0.0;
}
BENCHMARK(BM_RepeatOfIncrements)->Iterations(bench::iterations(20))->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
