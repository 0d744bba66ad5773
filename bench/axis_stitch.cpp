// bench-deps: npxom2 npxi ffxng2 ffxi ffyom2 ffyi uhd umsi pfe pari pdu plai iopmgr iopi msgi thm thmi symi osswin32
// ossi mmu framework seri tcsi bti platform One stitch of the three stepper axes: a needle move in mm, a sideways work
// feed and a feed-regulator feed, each through its handler, runner, window
// trigger (the main drive's window messages injected) and emulated stepper to
// the axis's state messages (four: the work feed announces its start and its
// end), against the last stage of bench/ums_edges' edge path in the same run:
// one window crossing delivered to a receiver on another thread. "ratio" is
// the stitch's time over the crossing's; "us_per_stitch" is the stitch's time
// (a stitch lasts 50 ms at 1200 rpm) and "cpu_us_per_stitch" the CPU time of
// all threads for it. The needle handler waits 5 ms after
// each move and the feed-regulator handler 10 ms after a move that ends
// inside its window, as the axes do on the machine; both are in the figure,
// and the three axes wait at the same time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <sys/resource.h>
#include <string>
#include <vector>

#include "bti/itypedreader.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"
#include "ffxng2/cffxhandler.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyom2/cffyhandler.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iopiregistration.h"
#include "iopmgr/ciopointmgr.h"
#include "mmu/cgenericrcptr.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxom2/cnpxhandler.h"
#include "npxom2/npxom2registration.h"
#include "pari/iparamsetstore.h"
#include "pdu/pduregistration.h"
#include "pfe/cexpressionnamespace.h"
#include "platform/eventflag.h"
#include "plai/ipersistencemgr.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "support/benchthreads.h"
#include "support/iterations.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace {

std::string authored(const std::string& file) {
    std::ifstream in(std::string(TQX_SOURCE_DIR) + "/data/AppData/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool load(const std::string& text, SERI::IComplexType& object) {
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
    SERI::CTextFileInput input(reader, 2);
    if (!input.isGood()) return false;
    input.streamComplexType(&object);
    return input.getState() == SERI::IStreamer::eGood;
}

// The authored objects and parameter groups by class name.
class Store : public PLAI::IPersistenceMGR, public PARI::IParamSetStore {
public:
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    void deleteObject(const std::string&, uint16_t, PLAI::IReceiveDataCB*) override {}
    PLAI::IStorageHandler* getStorageHandler() override { return nullptr; }
    bool isClassKnown(const char*) override { return true; }
    bool loadObjectOfClass(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    bool loadObject(SERI::IComplexType& object) override {
        return load(authored(std::string(object.getClassName()) + "1.xml"), object);
    }
    void selectObject(const std::string&, uint16_t, SERI::IComplexTypeFactory*, PLAI::IReceiveDataCB*) override {}
    void storeObject(SERI::IComplexType*, PLAI::IReceiveDataCB*) override {}
    bool storeObject(SERI::IComplexType&) override { return false; }
};

// Counts the states of the three axes and the window crossings.
class Counter : public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver,
                public FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedReceiver,
                public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver,
                public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    void onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged&) override { count(); }
    void onMsgFFXWorkFeedStateChanged(const FFXI::CMsgFFXWorkFeedStateChanged&) override { count(); }
    void onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged&) override { count(); }
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached&) override { count(); }
    void count() {
        if (seen.fetch_add(1) + 1 == expected.load()) done.signal();
    }
    void await(int64_t n) {
        expected.store(n);
        while (seen.load() < n) done.wait(-1);
    }
    std::atomic<int64_t> seen{0};
    std::atomic<int64_t> expected{-1};
    platform::EventFlag done;
};

struct World {
    World() : pfe("PFE", 15), ums("UMS", 13), npx("NPX", 1), ffx("FFX", 1), ffy("FFY", 1), rcv("RCV", 25) {
        IOPI::registerCreators();
        PDU::registerCreators();
        NPXOM2::registerCreators();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        PARI::IParamSetStore::setInstance(&store);
        pfe.run([&] {
            space = std::make_unique<PFE::CExpressionNamespace>();
            space->loadText(authored("EmulatedMachine1.xml"), "EmulatedMachine1.xml");
            space->resolve();
        });
        rcv.run([&] { counter = std::make_unique<Counter>(); });
        npx.run([&] {
            needle = std::make_unique<NPXOM2::CNPXHandler>(npx.thread());
            needle->readConfiguration(&store);
            needle->calibrate(1);
        });
        ffx.run([&] {
            feedX = std::make_unique<FFXNG2::CFFXHandler>(ffx.thread());
            feedX->readConfiguration(&store);
            feedX->calibrate(1);
        });
        ffy.run([&] {
            feedY = std::make_unique<FFYOM2::CFFYHandler>(ffy.thread());
            feedY->readConfiguration(&store);
            feedY->calibrate(1);
        });
        // Three states without a position, three after the calibrations.
        counter->await(6);
    }
    // Everything sent from the main drive's thread, so that each axis gets its
    // request before the window crossings.
    void stitch(int64_t i) {
        const bool even = i % 2 == 0;
        ums.run([&] {
            NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender needleSender;
            FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender feedXSender;
            FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender feedYSender;
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
            needleSender.send(even ? 2.0f : -2.0f, 0);
            feedXSender.send(even ? 0.1125f : -0.1125f);  // 5 half steps
            feedYSender.send(even ? 2.5f : -1.0f);
            for (const char* name : {"NPX_MoveThin", "FFX_FreeMotion", "FFX_WorkMotion", "FFY_Enable"}) {
                windows.send(name, false, 1, 0);
                windows.send(name, true, 1, 0);
            }
        });
    }

    bench::WorkingThread pfe;
    bench::WorkingThread ums;
    bench::WorkingThread npx;
    bench::WorkingThread ffx;
    bench::WorkingThread ffy;
    bench::WorkingThread rcv;
    Store store;
    std::unique_ptr<PFE::CExpressionNamespace> space;
    std::unique_ptr<Counter> counter;
    std::unique_ptr<NPXOM2::CNPXHandler> needle;
    std::unique_ptr<FFXNG2::CFFXHandler> feedX;
    std::unique_ptr<FFYOM2::CFFYHandler> feedY;
};

World& world() {
    static World* w = new World;
    return *w;
}

using Clock = std::chrono::steady_clock;

double processCpuUs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}
double gCrossingUs = 0;

// One crossing of a window to a receiver on another thread.
void BM_WindowCrossingToReceiver(benchmark::State& state) {
    World& w = world();
    w.rcv.run([&] { w.counter->registerWindow("BenchWindow", 0); });
    int64_t sent = w.counter->seen.load();
    const auto start = Clock::now();
    int64_t crossings = 0;
    for (auto _ : state) {
        w.ums.run([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
            windows.send("BenchWindow", crossings % 2 == 0, 1, 0);
        });
        ++crossings;
        w.counter->await(++sent);
    }
    gCrossingUs =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(crossings);
    w.rcv.run([&] { w.counter->unregisterWindow("BenchWindow"); });
    state.SetItemsProcessed(crossings);
}
BENCHMARK(BM_WindowCrossingToReceiver)->Iterations(bench::iterations(2000))->UseRealTime();

void BM_AxisStitch(benchmark::State& state) {
    World& w = world();
    int64_t expected = w.counter->seen.load();
    int64_t stitches = 0;
    const double cpuStart = processCpuUs();
    const auto start = Clock::now();
    for (auto _ : state) {
        w.stitch(stitches++);
        expected += 4;
        w.counter->await(expected);
    }
    const double us =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(stitches);
    state.SetItemsProcessed(stitches);
    state.counters["us_per_stitch"] = us;
    state.counters["cpu_us_per_stitch"] = (processCpuUs() - cpuStart) / static_cast<double>(stitches);
    state.counters["ratio"] = gCrossingUs > 0 ? us / gCrossingUs : 0.0;
}
BENCHMARK(BM_AxisStitch)->Iterations(bench::iterations(200))->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
