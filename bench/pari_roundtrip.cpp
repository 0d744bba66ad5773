// bench-deps: pac pari thm thmi osswin32 ossi framework msgi testsupport testsupport_threadrunner GTest::gtest
// A change request from a client thread through the owner's packer to the
// change announcement on a third thread, one round trip at a time; and the
// value records the parameter controller formats and writes for announced
// parameters, against snprintf of the same texts.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "support/threadrunner.h"

#include "msgi/imsgchannel.h"
#include "pac/cparametercontroller.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "platform/eventflag.h"
#include "support/protocolport.h"

using namespace PARI;

namespace {

constexpr int32_t kId = 1;  // SEW_MAX_SPEED

// Carries the announcement back to the benchmark: the callback only raises the flag, on which the
// timed loop waits.
class Announced : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    void onMsgPARParameterChanged(const CMsgPARParameterChanged&) override { flag.signal(); }
    platform::EventFlag flag;
};

std::vector<std::string> noPoolCheck() { return {}; }

// The operating-system service table, installed once for the program.
void installServices() {
    // The initialiser runs once, so a second benchmark in the same process keeps the table already
    // set. The table is not deleted here and stays until exit.
    static const bool installed = [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        return true;
    }();
    (void)installed;
}

// Packer, receiver and sender are each built on the thread they work on, and the benchmark's own
// thread only posts requests and waits. Everything is in place and the threads are drained before
// timing starts.
void BM_ChangeRoundTrip(benchmark::State& state) {
    installServices();
    testsupport::FrameworkHarness::setPoolCheck(&noPoolCheck);
    MSGI::IMsgChannel::startDelivery();
    auto threads = std::make_unique<msgitest::Threads>();
    OMThread* owner = threads->thread("Owner");
    OMThread* client = threads->thread("Client");
    OMThread* watch = threads->thread("Watch");
    std::unique_ptr<CPublicParamSetPacker> packer;
    std::unique_ptr<Announced> announced;
    std::unique_ptr<CMsgPARChangeParameter::CMsgPARChangeParameterSender> sender;
    threads->runOn(owner, [&] {
        CRwParamSet set;
        set.addParameterObject(
            new CParameter(kId, new CVariant(int32_t{0}), new CVariant(int32_t{0}), new CVariant(int32_t{1000000})));
        packer = std::make_unique<CPublicParamSetPacker>(set);
    });
    threads->runOn(watch, [&] {
        announced = std::make_unique<Announced>();
        announced->subscribe(kId, true);
    });
    threads->runOn(client, [&] { sender = std::make_unique<CMsgPARChangeParameter::CMsgPARChangeParameterSender>(); });
    threads->drain();
    // The zero timeout takes a signal that the set-up may have raised, without blocking, so that
    // the first timed wait answers to the first timed change.
    announced->flag.wait(0);

    int32_t value = 0;
    for (auto _ : state) {
        // Consecutive values always differ, so each request is a real change. They run from 1 to
        // 999999, then 0, and stay below the 1000000 given to the parameter.
        value = (value + 1) % 1000000;
        // The posted lambda takes its own copy of the number because it runs on another thread.
        // The sender is taken by reference and must outlive the loop.
        const int32_t v = value;
        threads->post(client, [&sender, v] { sender->sendLong(kId, v); });
        // Waiting here keeps a single request under way. SkipWithError does not leave the loop by
        // itself, hence the break.
        if (announced->flag.wait(10000) != platform::EventFlag::kSignalled) {
            state.SkipWithError("no announcement");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());

    // Each object is destroyed on the thread that made it, and the threads go last because these
    // calls still need them.
    threads->runOn(client, [&] { sender.reset(); });
    threads->runOn(watch, [&] { announced.reset(); });
    threads->runOn(owner, [&] { packer.reset(); });
    threads.reset();
}
// The work happens on other threads while this one waits, so its own CPU time would say little;
// wall time covers the whole trip.
BENCHMARK(BM_ChangeRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Records per second of the snprintf peer, for the controller's ratio.
double gPeerRate = 0;

void BM_SnprintfValueRecords(benchmark::State& state) {
    std::string record;
    int32_t value = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        char text[52];
        // The value cycles through 0 to 100. For 57 the text is "4 241 57", 8 characters, and the
        // record is 10 bytes with its length in front.
        const int length = std::snprintf(text, sizeof text, "4 %d %d", 241, value++ % 101);
        const auto n = static_cast<uint16_t>(length);
        // The two length bytes are in the machine's own byte order and count the text only, not
        // themselves.
        record.assign(reinterpret_cast<const char*>(&n), sizeof n);
        record.append(text, static_cast<size_t>(length));
        benchmark::DoNotOptimize(record.data());
    }
    // Set only when this benchmark has run. It is registered before the controller's, which leaves
    // out its ratio while the rate is still 0.
    gPeerRate = static_cast<double>(state.iterations()) /
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfValueRecords);

void BM_ControllerValueRecords(benchmark::State& state) {
    installServices();
    testsupport::FrameworkHarness::setPoolCheck(&noPoolCheck);
    MSGI::IMsgChannel::startDelivery();
    auto threads = std::make_unique<msgitest::Threads>();
    OMThread* thread = threads->thread("PAC", 13);
    testsupport::FakeSerialProtokollMGR protocol;
    std::unique_ptr<PAC::CParameterController> controller;
    // The controller is created and its port opened on its own thread, while the timed sends come
    // from the benchmark's thread.
    threads->runOn(thread, [&] {
        controller = std::make_unique<PAC::CParameterController>(thread);
        controller->openPort(&protocol);
    });
    testsupport::ProtocolPort* port = protocol.port(1);
    // Records are not completed: no sent events for the controller's thread.
    port->setOutcome(testsupport::ProtocolPort::Outcome::Deferred);
    std::vector<MMU::CRcPtrConst<CParameter>> parameters;
    // The 101 parameters are made ahead of timing, with the same values 0 to 100 as the snprintf
    // peer, so the loop times sending and not their construction.
    for (int32_t v = 0; v <= 100; ++v) parameters.emplace_back(new CParameter(241, new CVariant(v)));

    size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        controller->sendParameter(parameters[next]);
        next = next == 100 ? 0 : next + 1;
        // After every 101 sends the written records are taken from the port, so they don't pile up
        // over a long run. This cost is part of the measured time.
        if (next == 0) benchmark::DoNotOptimize(port->takeWritten());
    }
    const double rate = static_cast<double>(state.iterations()) /
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(state.iterations());
    // Both rates use wall time. With 2 million records per second here against 4 million for
    // snprintf, the counter shows 0.5.
    if (gPeerRate > 0) state.counters["controller_to_snprintf"] = rate / gPeerRate;

    port->takeWritten();
    parameters.clear();
    // The controller is terminated and then destroyed on its own thread. It was given that
    // thread's pointer, so the threads are released only afterwards.
    threads->runOn(thread, [&] {
        controller->doTerminate();
        controller.reset();
    });
    threads.reset();
}
BENCHMARK(BM_ControllerValueRecords);

}  // namespace

BENCHMARK_MAIN();
