// bench-deps: uicstp uicutil sddwin32 sdd sddi pcc pari fsawin32 fsai framework osswin32 thm tcsi mmu ossi platform
// The setup's count of the personal sewing entries, taken before each draw of its button: a
// "Personal" card folder of 300 entries opened synchronously and counted recursively, plus the
// combinations of a catalogue of 50, against a plain listing of the same two folders with
// std::filesystem::directory_iterator. The second benchmark reports the ratio of the two times
// (above 1: the count is slower) and the time per draw.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "framework/exf.h"
#include "framework/omthread.h"
#include "fsawin32/cfileaccessfactory.h"
#include "osswin32/cosservicemgr.h"
#include "platform/manualtick.h"
#include "sdd/cdevicemgr.h"
#include "sddwin32/cwin32fsdevice.h"
#include "thm/cthreadmgr.h"
#include "uicstp/cuicstpwinsetup.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "support/iterations.h"

namespace {

// Times the entry count against a plain walk of the same two folders. A fixture shared by both
// benchmarks builds a temporary folder tree, two devices registered under the folders' names, and
// a catalogue opened on the combinations. The first benchmark calls the count repeatedly and
// leaves its mean time in the fixture; the second walks the folders and divides that stored time
// by its own. The registration order therefore matters: the count has to run before the walk.
constexpr int kPersonal = 300;
constexpr int kCombinations = 50;

struct Fixture {
    platform::ManualTick tick;
    std::string root;
    OMThread* thread = nullptr;
    SDDWin32::CWin32FsDevice* personal = nullptr;
    SDDWin32::CWin32FsDevice* combinations = nullptr;
    UICUtil::CUIStorageDeviceCatalog* catalogue = nullptr;
    UICStp::CUICStpWinSetup::CModelNrOfPersonalSewingEntries* count = nullptr;
    // Mean seconds of one count. It stays 0 until BM_CountBeforeDraw has finished, so running the
    // other benchmark alone reports a ratio and a time per draw of 0.
    double countSeconds = 0;

    Fixture() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char dir[] = "/tmp/uicstp_benchXXXXXX";
        root = mkdtemp(dir);
        const std::string data = root + "/AppData";
        ::mkdir(data.c_str(), 0700);
        ::mkdir((data + "/Personal").c_str(), 0700);
        ::mkdir((data + "/MyCombination").c_str(), 0700);
        // The stream is a temporary, so each one-byte file is flushed and closed before the next
        // one starts, and the folder is complete before a device refers to it.
        for (int i = 0; i < kPersonal; ++i) std::ofstream(data + "/Personal/program" + std::to_string(i)) << "x";
        for (int i = 0; i < kCombinations; ++i)
            std::ofstream(data + "/MyCombination/combination" + std::to_string(i)) << "x";
        tick.install();
        EXF::initialize(10, 100, true);
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        THM::CThreadMgr::createInstance();
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        thread = new OMThread("UI");
        thread->start();
        personal = new SDDWin32::CWin32FsDevice("Personal", false);
        combinations = new SDDWin32::CWin32FsDevice("MyCombination", false);
        // The fixture takes its own reference on each device, which the destructor gives back
        // after unregistering it. Registration comes before the catalogue is asked to open
        // "MyCombination" by name.
        for (SDDI::ILogicDeviceProvider* device : {personal, combinations}) {
            device->addRef();
            SDDI::IDeviceMGR::getInstance()->registerDevice(device);
        }
        catalogue = new UICUtil::CUIStorageDeviceCatalog(nullptr);
        catalogue->create();
        catalogue->isStarted();
        catalogue->attachThread(thread);
        catalogue->initialize(UICI::CUIConfirmationTokenRef());
        catalogue->openDevice("MyCombination", UICUtil::CUIStorageDeviceCatalog::ParameterPtr(), true);
        // Opening finishes asynchronously, so the state is polled up to 2000 times with at least 1
        // ms between polls, about two seconds or more. When the limit is reached, setup goes on
        // without an error.
        for (int i = 0; i < 2000 && std::string(catalogue->stateName()) != "idleCatalog"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = new UICStp::CUICStpWinSetup::CModelNrOfPersonalSewingEntries(catalogue, nullptr);
        count->retain();
    }

    ~Fixture() {
        // Teardown runs against the order of construction: the count goes first, then the devices,
        // and the files are deleted only when the fixture has given up its device references.
        count->release();
        for (SDDI::ILogicDeviceProvider* device : {personal, combinations}) {
            SDDI::IDeviceMGR::getInstance()->unregisterDevice(device);
            device->release();
        }
        std::filesystem::remove_all(root);
        // The catalogue's thread and the framework end with the process.
    }
};

Fixture& fixture() {
    // Built on the first call and kept until the process exits. Both benchmarks fetch it before
    // starting their clocks, so the setup is in neither measurement.
    static Fixture f;
    return f;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CountBeforeDraw(benchmark::State& state) {
    Fixture& f = fixture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f.count->prepareDraw(nullptr);
        // Fewer than the 300 personal entries means that the count ended early, and its time would
        // not be comparable with the full walk.
        if (f.count->value() < kPersonal) state.SkipWithError("count incomplete");
    }
    f.countSeconds = secondsSince(start) / static_cast<double>(state.iterations());
    state.counters["count"] = f.count->value();
}
// A fixed iteration count avoids calibration runs, which would each overwrite countSeconds. Real
// time matches the steady clock used for the ratio.
BENCHMARK(BM_CountBeforeDraw)->Iterations(bench::iterations(50))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DirectoryIterator(benchmark::State& state) {
    Fixture& f = fixture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::size_t n = 0;
        // The walk descends into subfolders, as the recursive count does, and adds only regular
        // files. Both folders together have to give 300 + 50 = 350.
        for (const char* folder : {"/AppData/Personal", "/AppData/MyCombination"})
            for (const auto& e : std::filesystem::recursive_directory_iterator(f.root + folder))
                n += e.is_regular_file() ? 1 : 0;
        if (n != kPersonal + kCombinations) state.SkipWithError("listing incomplete");
    }
    // With 2 ms per count and 0.5 ms per walk, the ratio is 0.002 / 0.0005 = 4 and ms_per_draw is
    // 0.002 * 1000 = 2.
    state.counters["count_to_directory_iterator_ratio"] =
        f.countSeconds / (secondsSince(start) / static_cast<double>(state.iterations()));
    state.counters["ms_per_draw"] = f.countSeconds * 1000;
}
BENCHMARK(BM_DirectoryIterator)->Iterations(bench::iterations(50))->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
